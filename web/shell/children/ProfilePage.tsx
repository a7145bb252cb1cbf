import { ArrowLeft, LogOut, Mail, PenLine, UserPlus } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { logout } from '../session/auth';
import { useSessionStore } from '../session/sessionStore';
import { childSummary, DEFAULT_AVATAR } from './childInfo';
import { ChildDialog } from './ChildDialog';
import { useChildStore } from './childStore';

/** "/profile": the child profile and the account. */
export function ProfilePage() {
  const navigate = useNavigate();
  const loaded = useChildStore((s) => s.loaded);
  const child = useChildStore((s) => s.current);
  const email = useSessionStore((s) => s.email);
  const clearSession = useSessionStore((s) => s.clearSession);
  const [adding, setAdding] = useState(false);
  const [editing, setEditing] = useState(false);

  const signOut = () => {
    logout();
    clearSession();
    navigate('/login', { replace: true });
  };

  return (
    <div className="mx-auto max-w-2xl px-8 py-6">
      <button
        type="button"
        onClick={() => navigate(-1)}
        className="mb-4 flex items-center gap-1 text-xs text-muted hover:text-ink"
      >
        <ArrowLeft size={12} />
        返回
      </button>
      <h1 className="mb-6 text-xl font-semibold">个人中心</h1>

      <div className="flex flex-col gap-6">
        <section>
          <div className="mb-3 flex items-center justify-between">
            <h2 className="text-sm font-semibold text-ink">我的孩子</h2>
            <span className="text-xs text-muted-foreground">单孩子档案</span>
          </div>
          {!loaded ? (
            <div className="rounded-xl border border-line bg-white p-6 text-center text-sm text-muted">加载中…</div>
          ) : child ? (
            <div className="flex items-center gap-4 rounded-xl border border-line bg-white px-5 py-4 shadow-card">
              <span className="flex h-14 w-14 items-center justify-center rounded-xl bg-line2 text-[30px]">
                {child.avatar_emoji || DEFAULT_AVATAR}
              </span>
              <div className="flex min-w-0 flex-1 flex-col">
                <span className="text-base font-semibold">{child.name}</span>
                <span className="text-xs text-muted-foreground">{childSummary(child)}</span>
              </div>
              <button
                type="button"
                title="编辑档案"
                aria-label="编辑档案"
                onClick={() => setEditing(true)}
                className="rounded-md p-2 text-muted hover:bg-line2 hover:text-ink"
              >
                <PenLine size={16} />
              </button>
            </div>
          ) : (
            <button
              type="button"
              onClick={() => setAdding(true)}
              className="group flex w-full flex-col items-center gap-2 rounded-xl border border-dashed border-line bg-white px-5 py-6 transition-colors hover:border-primary hover:bg-[#EFF6FF]/40"
            >
              <span className="flex h-12 w-12 items-center justify-center rounded-xl bg-[#EFF6FF] group-hover:bg-[#DBEAFE]">
                <UserPlus size={20} className="text-primary" />
              </span>
              <span className="text-sm font-medium text-ink">添加孩子档案</span>
              <span className="text-xs text-muted-foreground">建档后材料会印上孩子姓名 · 让打印更有专属感</span>
            </button>
          )}
        </section>

        <section>
          <h2 className="mb-3 text-sm font-semibold text-ink">账号</h2>
          <div className="rounded-xl border border-line bg-white shadow-card">
            <div className="flex items-center gap-3 px-5 py-3">
              <Mail size={16} className="text-muted" />
              <div className="flex min-w-0 flex-col">
                <span className="text-xs text-muted-foreground">登录邮箱</span>
                <span className="truncate text-sm">{email || '—'}</span>
              </div>
            </div>
          </div>
        </section>

        <button
          type="button"
          onClick={signOut}
          className="flex w-full items-center justify-center gap-2 rounded-xl border border-line bg-white px-5 py-3 text-sm text-[#EF4444] transition-colors hover:border-[#FECACA] hover:bg-[#FEF2F2]"
        >
          <LogOut size={16} />
          退出登录
        </button>
      </div>

      <ChildDialog open={adding} child={null} onClose={() => setAdding(false)} />
      <ChildDialog open={editing} child={child} onClose={() => setEditing(false)} />
    </div>
  );
}
