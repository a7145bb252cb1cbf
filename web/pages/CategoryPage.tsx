// A category page: every template of one category from a fresh catalogue request, as cards that
// open the generator drawer.

import { useEffect, useState } from 'react';
import { useParams } from 'react-router-dom';
import { listTemplates } from '../shell/api/endpoints';
import type { Template } from '../shell/api/records';
import { isTemplateCategory } from '../shell/templates/categories';
import { showWipToast } from '../shell/ui/toast';
import { prepareDrawer } from '../workspace/drawerStart';
import { GeneratorDrawer } from '../workspace/GeneratorDrawer';
import { CATEGORY_HEADINGS, isUsable, sortedForDisplay } from './catalogue';
import { categoryPageIcon } from './categoryPageIcons';
import { TemplateCard } from './TemplateCard';

const NOTICE_LAYER = 60;

export function CategoryPage() {
  const { slug = '' } = useParams<{ slug: string }>();
  const known = isTemplateCategory(slug);
  const [templates, setTemplates] = useState<Template[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [chosen, setChosen] = useState<Template | null>(null);
  const [drawerOpen, setDrawerOpen] = useState(false);

  useEffect(() => {
    if (!known) return;
    let current = true;
    setLoading(true);
    setError(null);
    void (async () => {
      const reply = await listTemplates(slug);
      if (!current) return;
      if (!reply || reply.code !== 0 || !reply.data) {
        setError(reply?.msg || '加载失败');
        setTemplates([]);
      } else {
        setTemplates(Array.isArray(reply.data.list) ? reply.data.list : []);
      }
      setLoading(false);
    })();
    return () => {
      current = false;
    };
  }, [slug, known]);

  if (!known) {
    return <p className="px-8 py-16 text-center text-sm text-muted">未知分类：{slug}</p>;
  }

  const heading = CATEGORY_HEADINGS[slug];

  const openTemplate = (template: Template) => {
    if (!isUsable(template)) {
      console.info(`[category] template_click_wip code=${template.code}`);
      showWipToast(NOTICE_LAYER);
      return;
    }
    console.info(`[category] open_generator code=${template.code}`);
    setChosen(template);
    setDrawerOpen(true);
  };

  return (
    <div className="px-8 py-6">
      <header className="mb-6">
        <h1 className="text-2xl font-semibold text-ink">{heading.title}</h1>
        <p className="mt-1 text-sm text-muted">{heading.subtitle}</p>
      </header>

      {loading && <p className="py-10 text-center text-sm text-muted">正在加载…</p>}

      {error && (
        <div role="alert" className="mb-4 rounded-lg border border-red-200 bg-red-50 px-4 py-3 text-sm text-red-700">
          {error}
        </div>
      )}

      {!loading && (
        <div className="grid grid-cols-3 gap-4">
          {sortedForDisplay(templates).map((template) => (
            <TemplateCard
              key={template.id ?? template.code}
              template={template}
              icon={categoryPageIcon(template.icon)}
              colorKey={slug}
              inDevelopment={!isUsable(template)}
              look="category"
              onOpen={() => openTemplate(template)}
              onPrepare={isUsable(template) ? () => prepareDrawer(template.code) : undefined}
            />
          ))}
        </div>
      )}

      <GeneratorDrawer template={chosen} open={drawerOpen} onClose={() => setDrawerOpen(false)} />
    </div>
  );
}
