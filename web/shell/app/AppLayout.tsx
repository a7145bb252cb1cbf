import { Bell, Info } from 'lucide-react';
import { useState } from 'react';
import { Outlet } from 'react-router-dom';
import { BrandLogo } from '../ui/BrandLogo';
import { RestoredDrawer } from '../../workspace/RestoredDrawer';
import { frameParts } from './frameParts';
import { NAV_GROUPS } from './nav';
import { SidebarLink } from './SidebarLink';
import { UserMenu } from './UserMenu';

/** The frame of every signed-in screen: header, sidebar, and the routed page beside it. */
export function AppLayout() {
  const [aboutOpen, setAboutOpen] = useState(false);
  const { Spotlight, AboutDialog } = frameParts;

  return (
    <div className="flex h-full flex-col bg-bg">
      <header className="flex h-14 shrink-0 items-center border-b border-line bg-white px-5">
        <div className="mr-6 flex items-center gap-2">
          <BrandLogo size={28} />
          <span className="brand-name text-sm">禾 萤</span>
        </div>
        {Spotlight ? <Spotlight /> : null}
        <div className="ml-auto flex items-center gap-3">
          <button type="button" aria-label="通知" className="relative rounded-md p-1.5 hover:bg-line2">
            <Bell size={16} className="text-muted" />
            <span className="absolute top-1 right-1 h-1.5 w-1.5 rounded-full bg-[#EF4444]" />
          </button>
          <UserMenu />
          <button
            type="button"
            aria-label="关于禾萤"
            title="关于禾萤"
            onClick={() => setAboutOpen(true)}
            className="p-1.5"
          >
            <Info size={16} className="text-muted" />
          </button>
        </div>
      </header>
      <div className="flex min-h-0 flex-1 overflow-hidden">
        <aside className="w-60 shrink-0 border-r border-line bg-white">
          <nav className="flex h-full flex-col gap-0.5 overflow-y-auto px-3 py-4">
            {NAV_GROUPS.map((group) => (
              <div key={group.heading ?? 'home'} className="flex flex-col gap-0.5">
                {group.heading ? (
                  <div className="px-3 pt-3 pb-1 text-xs font-medium text-muted-foreground">{group.heading}</div>
                ) : null}
                {group.items.map((item) => (
                  <SidebarLink key={item.to} item={item} />
                ))}
              </div>
            ))}
          </nav>
        </aside>
        <main className="min-w-0 flex-1 overflow-y-auto">
          <Outlet />
        </main>
      </div>
      {AboutDialog ? <AboutDialog open={aboutOpen} onOpenChange={setAboutOpen} /> : null}
      <RestoredDrawer />
    </div>
  );
}
