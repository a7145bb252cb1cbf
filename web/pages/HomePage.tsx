// The home page: the child's card, the active topic banner, the catalogue by category and the
// most recent sheets.

import { Calculator, ChevronRight, Sparkles } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { Link, useNavigate } from 'react-router-dom';
import type { GeneratorParams } from '../kit/generator';
import { warmUpSheets } from '../kit/warmUp';
import { getActiveTopic, listHistory } from '../shell/api/endpoints';
import type { HistoryEntry, Template, Topic } from '../shell/api/records';
import { ChildCard } from '../shell/children/ChildCard';
import { categoryColors } from '../shell/templates/categories';
import { templateIcon } from '../shell/templates/templateIcons';
import { catalogueSettled, useTemplateStore } from '../shell/templates/templateStore';
import { showToast, showWipToast } from '../shell/ui/toast';
import { DRAWER_MESSAGE_LAYER, UNREADABLE_RECORD_MESSAGE, prepareDrawer, savedRecordParams } from '../workspace/drawerStart';
import { GeneratorDrawer } from '../workspace/GeneratorDrawer';
import { categorySections, historyTime, isUsable, topicBannerStats, withAlpha } from './catalogue';
import { TemplateCard } from './TemplateCard';

/** Notices of the catalogue pages show above an open drawer. */
const NOTICE_LAYER = 60;
const CATALOGUE_FAILED = '加载内容失败，请检查网络或后端服务';

interface OpenedSheet {
  /** A new drawer for every opening, so reopening starts fresh. */
  key: string;
  template: Template;
  initialParams?: GeneratorParams;
}

function isTopic(value: unknown): value is Topic {
  return typeof value === 'object' && value !== null && typeof (value as Topic).slug === 'string' && (value as Topic).slug !== '';
}

function TopicBanner({ topic }: { topic: Topic }) {
  const navigate = useNavigate();
  const colour = topic.theme_color || '#FB923C';
  const { types, pages } = topicBannerStats(topic);
  return (
    <button
      type="button"
      aria-label={`打开专题：${topic.title}`}
      onClick={() => navigate(`/topic/${encodeURIComponent(topic.slug)}`)}
      className="relative flex w-full items-center gap-4 rounded-xl border-2 p-5 text-left transition-transform duration-150 hover:-translate-y-0.5"
      style={{
        borderColor: colour,
        background: `linear-gradient(135deg, ${withAlpha(topic.theme_color, 0.18)}, ${withAlpha(topic.theme_color, 0.32)})`,
      }}
    >
      <span
        className="absolute -top-2.5 right-4 animate-pulse rounded-full px-2 py-0.5 text-[11px] font-medium text-white"
        style={{ background: colour }}
      >
        限时
      </span>
      <span className="flex h-16 w-16 shrink-0 items-center justify-center rounded-xl bg-white text-3xl shadow-card">
        {topic.cover_emoji || '🎈'}
      </span>
      <span className="min-w-0 flex-1">
        <span className="flex items-center gap-2 text-xs">
          <span className="flex items-center gap-1 rounded px-1.5 py-0.5 font-medium text-white" style={{ background: colour }}>
            <Sparkles size={12} aria-hidden />
            专题
          </span>
          <span style={{ color: topic.theme_color || '#9A3412' }}>
            {types} 类模板 · 共 {pages} 张 · 一键导出整套
          </span>
        </span>
        <span className="mt-1.5 block truncate text-lg font-semibold" style={{ color: topic.theme_color || '#7C2D12' }}>
          {topic.title}
        </span>
        {topic.subtitle && (
          <span className="mt-0.5 block truncate text-sm" style={{ color: withAlpha(topic.theme_color || '#9A3412', 0.85) }}>
            {topic.subtitle}
          </span>
        )}
      </span>
      <span
        className="flex shrink-0 items-center gap-1 rounded-full px-4 py-2 text-sm font-medium text-white"
        style={{ background: colour }}
      >
        进入专题
        <ChevronRight size={16} aria-hidden />
      </span>
    </button>
  );
}

function PlaceholderBanner() {
  return (
    <div
      className="flex w-full items-center gap-4 rounded-xl border p-5"
      style={{ background: 'linear-gradient(135deg, #FFF7ED, #FFEDD5)', borderColor: '#FED7AA' }}
    >
      <span className="flex h-16 w-16 shrink-0 items-center justify-center rounded-xl bg-white text-3xl shadow-card">
        🎈
      </span>
      <span className="min-w-0">
        <span className="flex items-center gap-2 text-xs">
          <span className="rounded px-1.5 py-0.5 font-medium text-white" style={{ background: '#FB923C' }}>
            节日专题
          </span>
          <span style={{ color: '#9A3412' }}>节日资料整套打印</span>
        </span>
        <span className="mt-1.5 block text-lg font-semibold" style={{ color: '#7C2D12' }}>
          一份藏在打印机里的礼物
        </span>
        <span className="mt-0.5 block text-sm" style={{ color: '#9A3412' }}>
          节日主题资料 · 一键打印整套（开发中）
        </span>
      </span>
    </div>
  );
}

function SectionHeading({ title, to }: { title: string; to: string }) {
  return (
    <div className="mb-3 flex items-baseline justify-between">
      <h2 className="text-base font-semibold text-ink">{title}</h2>
      <Link to={to} className="text-xs text-muted hover:text-primary">
        查看全部 ›
      </Link>
    </div>
  );
}

function RecentRow({ entry, template, onOpen }: { entry: HistoryEntry; template: Template | undefined; onOpen: () => void }) {
  const Icon = template ? templateIcon(template.icon) : Calculator;
  const colours = categoryColors(template?.category);
  const usable = template !== undefined && isUsable(template);
  const content = (
    <>
      <span
        className="flex h-10 w-10 shrink-0 items-center justify-center rounded-lg"
        style={{ background: colours.bg, color: colours.fg }}
      >
        <Icon size={20} aria-hidden />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block truncate text-sm font-medium text-ink">{entry.template_title}</span>
        <span className="mt-0.5 block text-xs text-muted-foreground">
          {historyTime(entry.created_at)} · {entry.page_count} 页
        </span>
      </span>
    </>
  );
  const row = 'flex w-full items-center gap-3 px-4 py-3 text-left';
  return usable ? (
    <button type="button" onClick={onOpen} className={`${row} transition-colors hover:bg-line2`}>
      {content}
    </button>
  ) : (
    <div onClick={onOpen} className={`${row} cursor-default opacity-70`}>
      {content}
    </div>
  );
}

export function HomePage() {
  const templates = useTemplateStore((state) => state.templates);
  const storeLoaded = useTemplateStore((state) => state.loaded);
  const [working, setWorking] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [recent, setRecent] = useState<HistoryEntry[]>([]);
  const [topic, setTopic] = useState<Topic | null>(null);
  const [opened, setOpened] = useState<OpenedSheet | null>(null);

  // The first sheet opens warm: font and renderer are readied while the parent looks around.
  useEffect(() => {
    void warmUpSheets();
  }, []);

  /** The five newest records, for 最近使用; `current` says whether the answer is still wanted. */
  const loadRecent = useCallback(async (current: () => boolean) => {
    const reply = await listHistory(1, 5);
    if (current() && reply && reply.code === 0 && reply.data) {
      setRecent(Array.isArray(reply.data.list) ? reply.data.list : []);
    }
  }, []);

  useEffect(() => {
    let here = true;
    const catalogue = (async () => {
      await useTemplateStore.getState().refresh();
      await catalogueSettled();
      const { loaded, loading } = useTemplateStore.getState();
      if (here && !loaded && !loading) setError(CATALOGUE_FAILED);
    })();
    const history = loadRecent(() => here);
    const activeTopic = (async () => {
      try {
        const reply = await getActiveTopic();
        if (here && reply && reply.code === 0 && isTopic(reply.data)) setTopic(reply.data);
      } catch (failure) {
        console.warn('[home] active_topic_fetch_failed', failure);
      }
    })();
    void Promise.allSettled([catalogue, history, activeTopic]).then(() => {
      if (here) setWorking(false);
    });
    return () => {
      here = false;
    };
  }, [loadRecent]);

  const loading = working && !storeLoaded;

  const openTemplate = (template: Template) => {
    if (!isUsable(template)) {
      console.info(`[home] template_click_wip code=${template.code}`);
      showWipToast(NOTICE_LAYER);
      return;
    }
    console.info(`[home] open_generator code=${template.code}`);
    setOpened({ key: `${template.code}-${Date.now()}`, template });
  };

  const openRecent = (entry: HistoryEntry) => {
    const template = templates.find((candidate) => candidate.code === entry.template_code);
    if (!template) {
      console.info(`[home] history_template_missing code=${entry.template_code}`);
      return;
    }
    if (!isUsable(template)) {
      showWipToast(NOTICE_LAYER);
      return;
    }
    console.info(`[home] open_history code=${entry.template_code}`);
    const saved = savedRecordParams(entry.params);
    if (saved.unreadable) showToast(UNREADABLE_RECORD_MESSAGE, 'warn', DRAWER_MESSAGE_LAYER);
    setOpened({ key: `${template.code}-${Date.now()}`, template, initialParams: saved.params });
  };

  return (
    <div className="space-y-8 px-8 py-6">
      <div>
        <ChildCard />
        {topic ? <TopicBanner topic={topic} /> : <PlaceholderBanner />}
      </div>

      {loading && <p className="py-10 text-center text-sm text-muted">正在加载内容…</p>}

      {error && (
        <div role="alert" className="rounded-lg border border-red-200 bg-red-50 px-4 py-3 text-sm text-red-700">
          <p className="font-medium">加载失败</p>
          <p className="mt-1 text-xs">{error}</p>
        </div>
      )}

      {!loading &&
        categorySections(templates).map((section) => (
          <section key={section.category} aria-label={section.label}>
            <SectionHeading title={section.label} to={`/category/${section.category}`} />
            <div className="grid grid-cols-4 gap-4">
              {section.templates.map((template) => (
                <TemplateCard
                  key={template.id ?? template.code}
                  template={template}
                  icon={templateIcon(template.icon)}
                  colorKey={template.category}
                  inDevelopment={!isUsable(template)}
                  look="home"
                  onOpen={() => openTemplate(template)}
                  onPrepare={isUsable(template) ? () => prepareDrawer(template.code) : undefined}
                />
              ))}
            </div>
          </section>
        ))}

      {!loading && recent.length > 0 && (
        <section aria-label="最近使用">
          <SectionHeading title="最近使用" to="/history" />
          <div className="divide-y divide-line overflow-hidden rounded-xl border border-line bg-white">
            {recent.map((entry) => (
              <RecentRow
                key={entry.id}
                entry={entry}
                template={templates.find((candidate) => candidate.code === entry.template_code)}
                onOpen={() => openRecent(entry)}
              />
            ))}
          </div>
        </section>
      )}

      {opened && (
        <GeneratorDrawer
          key={opened.key}
          template={opened.template}
          open
          onClose={() => {
            setOpened(null);
            // A sheet made from the drawer is the newest record.
            void loadRecent(() => true);
          }}
          initialParams={opened.initialParams}
        />
      )}
    </div>
  );
}
