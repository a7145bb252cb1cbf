// The icon tile of a favourite or history record, in its template's colours; grey with the
// fallback icon when the template is gone.

import type { ReactNode } from 'react';
import { useNavigate } from 'react-router-dom';
import type { Template } from '../shell/api/records';
import { Button } from '../shell/ui/Button';
import { categoryColors } from '../shell/templates/categories';
import { templateIcon } from '../shell/templates/templateIcons';

export function RecordTile({ template }: { template: Template | undefined }) {
  const colours = categoryColors(template?.category);
  const Icon = templateIcon(template?.icon);
  return (
    <span
      className="flex h-10 w-10 shrink-0 items-center justify-center rounded-lg"
      style={{ background: colours.bg, color: colours.fg }}
    >
      <Icon size={20} aria-hidden />
    </span>
  );
}

export function PageError({ text }: { text: string }) {
  return (
    <div role="alert" className="rounded-lg border border-red-200 bg-red-50 px-4 py-3 text-sm text-red-700">
      <p className="font-medium">加载失败</p>
      <p className="mt-1 text-xs">{text}</p>
    </div>
  );
}

/** A page's empty list: an icon tile, a heading, a line and a way to the home page. */
export function EmptyState({
  icon,
  tileColour,
  heading,
  line,
  action,
}: {
  icon: ReactNode;
  tileColour: string;
  heading: string;
  line: string;
  action: string;
}) {
  const navigate = useNavigate();
  return (
    <div className="flex flex-col items-center py-16 text-center">
      <span className="flex h-16 w-16 items-center justify-center rounded-2xl" style={{ background: tileColour }}>
        {icon}
      </span>
      <h2 className="mt-4 text-base font-semibold text-ink">{heading}</h2>
      <p className="mt-1 text-sm text-muted">{line}</p>
      <Button className="mt-5" onClick={() => navigate('/')}>
        {action}
      </Button>
    </div>
  );
}
