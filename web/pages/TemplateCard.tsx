import type { LucideIcon } from 'lucide-react';
import { useEffect, useRef, type FocusEvent } from 'react';
import type { Template } from '../shell/api/records';
import { categoryColors } from '../shell/templates/categories';
import { mergeClassNames } from '../shell/ui/mergeClassNames';

interface TemplateCardProps {
  template: Template;
  icon: LucideIcon;
  /** Colours of the icon tile: the template's category on the home page, the page's on a category page. */
  colorKey: string;
  inDevelopment: boolean;
  /** The home page's compact card, or the category page's card with the full text and tags. */
  look: 'home' | 'category';
  onOpen: () => void;
  /** Starts the template's first sheet once the pointer or the focus has rested on the card. */
  onPrepare?: () => void;
}

// A pointer crossing the page passes over cards without stopping; one resting this long is likely
// to click, and its sheet is started.
const POINTER_REST_MS = 120;

export function TemplateCard({ template, icon: Icon, colorKey, inDevelopment, look, onOpen, onPrepare }: TemplateCardProps) {
  const rest = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const arrived = () => {
    clearTimeout(rest.current);
    if (onPrepare) rest.current = setTimeout(onPrepare, POINTER_REST_MS);
  };
  const left = () => clearTimeout(rest.current);
  // Only focus a keyboard moved here counts: focus handed back to the card as a drawer closes does not.
  const focused = (event: FocusEvent<HTMLButtonElement>) => {
    if (event.currentTarget.matches(':focus-visible')) arrived();
  };
  useEffect(() => () => clearTimeout(rest.current), []);
  const colours = categoryColors(colorKey);
  const tile = look === 'home' ? 'h-10 w-10' : 'h-12 w-12';
  const tags = Array.isArray(template.tags) ? template.tags.slice(0, 3) : [];
  return (
    <button
      type="button"
      onClick={() => {
        left();
        onOpen();
      }}
      onPointerEnter={arrived}
      onPointerLeave={left}
      onFocus={focused}
      onBlur={left}
      data-template-code={template.code}
      className={mergeClassNames(
        'relative flex w-full flex-col items-start gap-3 rounded-xl border border-line bg-white p-4 text-left shadow-card',
        'transition-all duration-150 hover:-translate-y-0.5 hover:shadow-card-hover',
        inDevelopment && 'opacity-80 hover:opacity-100',
      )}
    >
      {inDevelopment && (
        <span className="absolute top-3 right-3 rounded bg-line2 px-1.5 py-0.5 text-[10px] text-muted">开发中</span>
      )}
      <span
        className={mergeClassNames('flex items-center justify-center rounded-lg', tile)}
        style={{ background: colours.bg, color: colours.fg }}
      >
        <Icon size={look === 'home' ? 20 : 24} aria-hidden />
      </span>
      <span className="w-full">
        <span className="block text-sm font-semibold text-ink">{template.title}</span>
        <span className={mergeClassNames('mt-1 block text-xs text-muted', look === 'home' && 'line-clamp-2')}>
          {template.description}
        </span>
      </span>
      {look === 'category' && tags.length > 0 && (
        <span className="flex flex-wrap gap-1.5">
          {tags.map((tag) => (
            <span key={tag} className="rounded bg-line2 px-1.5 py-0.5 text-[10px] text-muted">
              {tag}
            </span>
          ))}
        </span>
      )}
    </button>
  );
}
