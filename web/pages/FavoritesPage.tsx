// The templates the user starred in the drawer, each reopening with the parameters saved when
// it was starred.

import { Star, X } from 'lucide-react';
import { useEffect, useState, type KeyboardEvent } from 'react';
import type { GeneratorParams } from '../kit/generator';
import { listFavorites, listTemplates, removeFavorite } from '../shell/api/endpoints';
import type { Favorite, Template } from '../shell/api/records';
import { mergeClassNames } from '../shell/ui/mergeClassNames';
import { showToast } from '../shell/ui/toast';
import { DRAWER_MESSAGE_LAYER, UNREADABLE_RECORD_MESSAGE } from '../workspace/drawerStart';
import { GeneratorDrawer } from '../workspace/GeneratorDrawer';
import { EmptyState, PageError, RecordTile } from './RecordTile';
import { formatFavoriteDate, isRecordUsable, recordTemplate, replayParams } from './records';

const LOAD_FAILED = '加载收藏失败，请检查网络或后端服务';

interface OpenedSheet {
  key: string;
  template: Template;
  initialParams?: GeneratorParams;
}

function FavoriteCard({
  favorite,
  template,
  removing,
  onOpen,
  onRemove,
}: {
  favorite: Favorite;
  template: Template | undefined;
  removing: boolean;
  onOpen: () => void;
  onRemove: () => void;
}) {
  const usable = isRecordUsable(template) && !removing;
  const [overRemove, setOverRemove] = useState(false);
  const openByKey = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onOpen();
    }
  };
  return (
    <div
      role={usable ? 'button' : undefined}
      tabIndex={usable ? 0 : undefined}
      data-favorite-code={favorite.template_code}
      onClick={usable ? onOpen : undefined}
      onKeyDown={usable ? openByKey : undefined}
      className={mergeClassNames(
        'relative flex flex-col rounded-xl border border-line bg-white p-4 text-left shadow-card transition-all duration-150',
        usable ? 'cursor-pointer hover:-translate-y-0.5 hover:shadow-card-hover' : 'opacity-75',
      )}
    >
      <button
        type="button"
        title="取消收藏"
        aria-label="取消收藏"
        disabled={removing}
        onClick={(event) => {
          event.stopPropagation();
          onRemove();
        }}
        onPointerEnter={() => setOverRemove(true)}
        onPointerLeave={() => setOverRemove(false)}
        className="absolute top-3 right-3 rounded-md p-1 transition-colors hover:bg-line2 disabled:cursor-not-allowed"
      >
        {overRemove ? <X size={16} className="text-muted" /> : <Star size={16} className="text-amber-400" fill="currentColor" />}
      </button>
      <RecordTile template={template} />
      <p className="mt-3 truncate pr-6 text-sm font-medium text-ink">{template?.title ?? favorite.template_code}</p>
      <p className="mt-1 line-clamp-2 h-8 text-xs leading-4 text-muted">
        {template ? template.description || '—' : '模板已下架'}
      </p>
      <div className="mt-3 flex items-center justify-between gap-2 border-t border-line pt-2 text-xs text-muted-foreground">
        <span className="shrink-0">收藏于 {formatFavoriteDate(favorite.created_at)}</span>
        {favorite.note && (
          <span className="min-w-0 truncate" title={favorite.note}>
            {favorite.note}
          </span>
        )}
      </div>
    </div>
  );
}

export function FavoritesPage() {
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [favorites, setFavorites] = useState<Favorite[]>([]);
  const [templates, setTemplates] = useState<Template[]>([]);
  const [removing, setRemoving] = useState<string | null>(null);
  const [opened, setOpened] = useState<OpenedSheet | null>(null);
  // Counts the drawer's closings: what it may have changed (a star taken away) is loaded again.
  const [reloads, setReloads] = useState(0);

  useEffect(() => {
    let here = true;
    console.info('[favorites] load_start');
    void Promise.all([listFavorites(), listTemplates()]).then(([favouriteReply, templateReply]) => {
      if (!here) return;
      let count = 0;
      if (favouriteReply && favouriteReply.code === 0 && favouriteReply.data) {
        const list = Array.isArray(favouriteReply.data.list) ? favouriteReply.data.list : [];
        count = list.length;
        setFavorites(list);
      } else {
        setError(favouriteReply?.msg || LOAD_FAILED);
      }
      if (templateReply && templateReply.code === 0 && templateReply.data) {
        setTemplates(Array.isArray(templateReply.data.list) ? templateReply.data.list : []);
      }
      setLoading(false);
      console.info(`[favorites] load_done count=${count}`);
    });
    return () => {
      here = false;
    };
  }, [reloads]);

  const open = (favorite: Favorite) => {
    const template = recordTemplate(favorite.template_code, templates);
    if (!isRecordUsable(template)) return;
    console.info(`[favorites] open_snapshot code=${favorite.template_code}`);
    const replay = replayParams(favorite.template_code, favorite.params, false);
    if (replay.unreadable) showToast(UNREADABLE_RECORD_MESSAGE, 'warn', DRAWER_MESSAGE_LAYER);
    setOpened({ key: `${template.code}-${Date.now()}`, template, initialParams: replay.params });
  };

  const remove = async (code: string) => {
    if (removing !== null) return;
    setRemoving(code);
    console.info(`[favorites] remove code=${code}`);
    try {
      const reply = await removeFavorite(code);
      if (reply && reply.code === 0) {
        setFavorites((list) => list.filter((favorite) => favorite.template_code !== code));
        showToast('已取消收藏', 'info', DRAWER_MESSAGE_LAYER);
      } else {
        showToast(`取消收藏失败：${reply?.msg || '未知错误'}`, 'error', DRAWER_MESSAGE_LAYER);
      }
    } catch (failure) {
      console.warn('[favorites] remove_failed', failure);
      showToast('取消收藏失败', 'error', DRAWER_MESSAGE_LAYER);
    } finally {
      setRemoving(null);
    }
  };

  return (
    <div className="space-y-6 px-8 py-6">
      <div className="flex items-baseline justify-between">
        <h1 className="text-xl font-semibold text-ink">收藏</h1>
        {!loading && favorites.length > 0 && <span className="text-sm text-muted">共 {favorites.length} 个</span>}
      </div>

      {loading && <p className="py-10 text-center text-sm text-muted">正在加载…</p>}
      {!loading && error && <PageError text={error} />}

      {!loading && !error && favorites.length === 0 && (
        <EmptyState
          icon={<Star size={28} className="text-amber-400" fill="currentColor" />}
          tileColour="#FEF3C7"
          heading="还没有收藏"
          line="生成时点抽屉左下角的 ⭐，喜欢的模板就会留在这里。"
          action="去首页看看"
        />
      )}

      {!loading && favorites.length > 0 && (
        <div className="grid grid-cols-3 gap-4">
          {favorites.map((favorite) => (
            <FavoriteCard
              key={favorite.id}
              favorite={favorite}
              template={recordTemplate(favorite.template_code, templates)}
              removing={removing === favorite.template_code}
              onOpen={() => open(favorite)}
              onRemove={() => void remove(favorite.template_code)}
            />
          ))}
        </div>
      )}

      {opened && (
        <GeneratorDrawer
          key={opened.key}
          template={opened.template}
          open
          onClose={() => {
            setOpened(null);
            setReloads((count) => count + 1);
          }}
          initialParams={opened.initialParams}
        />
      )}
    </div>
  );
}
