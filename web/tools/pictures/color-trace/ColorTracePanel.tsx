import type { ParamsPanelProps, ParamValue } from '../../../kit/generator';
import { DecorationSwitch, OptionGroup, PanelSection, PanelStack, Switch, withParams } from '../../../kit/panel/controls';
import { colorTraceMaxPages, colorTracePool } from './colorTracePages';
import { readColorTraceParams } from './colorTracePdf';
import { colorTraceTopics } from './colorTraceTables';

export function ColorTracePanel({ params, onChange }: ParamsPanelProps) {
  const current = readColorTraceParams(params);
  const set = (changes: Record<string, ParamValue>) => onChange(withParams(params, changes));
  const limit = colorTraceMaxPages(current.topic);
  const value = Math.min(current.count, limit);
  const topic = colorTraceTopics.find((row) => row.key === current.topic);
  return (
    <PanelStack>
      <PanelSection label="主题分类">
        <OptionGroup
          options={[{ value: 'random', label: '随机混合' }, ...colorTraceTopics.map((row) => ({ value: row.key, label: row.label }))]}
          value={current.topic}
          onSelect={(key) => set({ topic: key, count: Math.min(current.count, colorTraceMaxPages(key)) })}
        />
      </PanelSection>
      <section>
        <div className="mb-2 flex items-baseline gap-2 text-xs">
          <span className="font-medium text-muted">页数</span>
          <span className="font-semibold text-primary">{value} 页</span>
          <span className="text-muted-foreground">/ 最多 {limit} 页</span>
        </div>
        <input type="range" aria-label="页数" min={1} max={limit} value={value} onChange={(event) => set({ count: Number(event.target.value) })} className="w-full accent-primary" />
        {topic && (
          <div className="mt-1 text-[11px] text-muted-foreground">
            「{topic.label}」主题共 {colorTracePool(topic.key).length} 个素材，最多生成 {limit} 页不重复。需要更多请切到「随机混合」。
          </div>
        )}
      </section>
      <div className="flex items-center justify-between gap-3">
        <div>
          <div className="text-sm font-medium text-ink">显示彩色范例</div>
          <div className="text-xs text-muted">关掉则只输出黑白线稿，让孩子自由发挥</div>
        </div>
        <Switch checked={current.showReference} onChange={(showReference) => set({ showReference })} label="显示彩色范例" />
      </div>
      <DecorationSwitch checked={current.decorate} onChange={(decorate) => set({ decorate })} />
    </PanelStack>
  );
}
