import { useEffect, useRef, useState } from 'react';
import { showToast } from '../shell/ui/toast';
import { DRAWER_MESSAGE_LAYER } from './drawerStart';
import { GeneratorDrawer } from './GeneratorDrawer';
import { dropOpenDrawer, openDrawerOn, RESTORED_MARK, type OpenDrawerRecord } from './drawerRestore';

/**
 * The drawer that was open when the page's process ended, opened again once when the host brings
 * the page back; the parent is told the page was restored. Closing it ends it like any drawer.
 */
export function RestoredDrawer() {
  const [restored, setRestored] = useState<OpenDrawerRecord | null>(() =>
    window.location.hash === RESTORED_MARK ? openDrawerOn(window.location.pathname) : null,
  );
  const settled = useRef(false);
  useEffect(() => {
    if (settled.current) return;
    settled.current = true;
    if (window.location.hash !== RESTORED_MARK) {
      // A page started afresh: what is kept belongs to a window that was closed.
      dropOpenDrawer();
      return;
    }
    // The mark has done its work: the address reads as the page's own again.
    window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
    if (restored) {
      console.info(`[drawer] restored code=${restored.template.code} params=${JSON.stringify(restored.params)}`);
      showToast('页面已恢复，刚才的练习还在', 'info', DRAWER_MESSAGE_LAYER);
    }
  }, [restored]);
  if (!restored) return null;
  return (
    <GeneratorDrawer
      template={restored.template}
      open
      initialParams={restored.params}
      replayMode={restored.replayMode}
      onClose={() => setRestored(null)}
    />
  );
}
