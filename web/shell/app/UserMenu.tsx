import { ChevronDown } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useChildStore } from '../children/childStore';
import { logout } from '../session/auth';
import { useSessionStore } from '../session/sessionStore';
import { headerIdentity } from './headerIdentity';

export function UserMenu() {
  const navigate = useNavigate();
  const child = useChildStore((s) => s.current);
  const email = useSessionStore((s) => s.email);
  const clearSession = useSessionStore((s) => s.clearSession);
  const [open, setOpen] = useState(false);
  const container = useRef<HTMLDivElement>(null);

  // The outside-press and Escape listeners exist only while the menu is open.
  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: PointerEvent) => {
      if (!container.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('pointerdown', onPointerDown);
    document.addEventListener('keydown', onKeyDown);
    return () => {
      document.removeEventListener('pointerdown', onPointerDown);
      document.removeEventListener('keydown', onKeyDown);
    };
  }, [open]);

  const { avatar, avatarIsEmoji, label } = headerIdentity(child, email);

  const goToProfile = () => {
    setOpen(false);
    navigate('/profile');
  };
  const signOut = () => {
    setOpen(false);
    logout();
    clearSession();
    navigate('/login', { replace: true });
  };

  return (
    <div ref={container} className="relative">
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
        className="flex items-center gap-2 rounded-md px-2 py-1 transition-colors hover:bg-line2"
      >
        <span
          className={
            'flex h-6 w-6 items-center justify-center rounded-full bg-[#FCE7F3] font-medium text-[#DB2777] ' +
            (avatarIsEmoji ? 'text-base' : 'text-xs')
          }
        >
          {avatar}
        </span>
        <span className="max-w-[120px] truncate text-sm font-medium">{label}</span>
        <ChevronDown size={14} className="text-muted-foreground" />
      </button>
      {open ? (
        <div
          role="menu"
          className="animate-fade-in absolute top-full right-0 z-50 mt-1.5 w-44 overflow-hidden rounded-md border border-line bg-white shadow-card-hover"
        >
          <button
            type="button"
            role="menuitem"
            onClick={goToProfile}
            className="w-full px-3 py-2 text-left text-sm hover:bg-line2"
          >
            个人中心
          </button>
          <div className="h-px bg-line" />
          <button
            type="button"
            role="menuitem"
            onClick={signOut}
            className="w-full px-3 py-2 text-left text-sm text-[#EF4444] hover:bg-line2"
          >
            退出登录
          </button>
        </div>
      ) : null}
    </div>
  );
}
