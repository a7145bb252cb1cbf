import type { LucideIcon } from 'lucide-react';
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
}

export function TemplateCard({ template, icon: Icon, colorKey, inDevelopment, look, onOpen }: TemplateCardProps) {
  const colours = categoryColors(colorKey);
  const tile = look === 'home' ? 'h-10 w-10' : 'h-12 w-12';
  const tags = Array.isArray(template.tags) ? template.tags.slice(0, 3) : [];
  return (
    <button
      type="button"
      onClick={onOpen}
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
