import { ChevronRight, UserPlus } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { childAgeLabel, DEFAULT_AVATAR } from './childInfo';
import { ChildDialog } from './ChildDialog';
import { useChildStore } from './childStore';

/** The child's card on the home page: a prompt to create a profile, or the current child. */
export function ChildCard() {
  const navigate = useNavigate();
  const loaded = useChildStore((s) => s.loaded);
  const child = useChildStore((s) => s.current);
  const [adding, setAdding] = useState(false);

  if (!loaded) return null;

  if (!child) {
    return (
      <div className="mb-6 w-full">
        <button
          type="button"
          onClick={() => setAdding(true)}
          className="group flex w-full items-center gap-4 rounded-xl border border-dashed border-line px-5 py-4 text-left transition-colors hover:border-primary hover:bg-[#EFF6FF]/40"
        >
          <span className="flex h-12 w-12 items-center justify-center rounded-xl bg-[#EFF6FF] group-hover:bg-[#DBEAFE]">
            <UserPlus size={20} className="text-primary" />
          </span>
          <span className="flex flex-1 flex-col">
            <span className="text-sm font-semibold text-ink">先给孩子建个档</span>
            <span className="text-xs text-muted-foreground">建档后，每张材料会自动印上孩子姓名 · 让打印更有专属感</span>
          </span>
          <ChevronRight size={16} className="text-muted-foreground group-hover:text-primary" />
        </button>
        <ChildDialog open={adding} child={null} onClose={() => setAdding(false)} />
      </div>
    );
  }

  const age = childAgeLabel(child.birthday);
  return (
    <div className="mb-6 w-full">
      <button
        type="button"
        onClick={() => navigate('/profile')}
        className="flex w-full items-center gap-4 rounded-xl border border-line bg-white px-5 py-3 text-left shadow-card transition hover:-translate-y-0.5 hover:shadow-card-hover"
      >
        <span className="flex h-12 w-12 items-center justify-center rounded-xl bg-line2 text-2xl">
          {child.avatar_emoji || DEFAULT_AVATAR}
        </span>
        <span className="flex flex-1 flex-col">
          <span className="text-sm font-semibold text-ink">
            {child.name}
            {age ? <span className="ml-2 text-xs font-normal text-muted-foreground"> · {age}</span> : null}
          </span>
          <span className="text-xs text-muted-foreground">每张材料将自动印上"{child.name}"专属标识</span>
        </span>
        <ChevronRight size={16} className="text-muted-foreground" />
      </button>
    </div>
  );
}
