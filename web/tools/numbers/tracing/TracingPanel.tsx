import type { ParamsPanelProps } from '../../../kit/generator';
import { PageCountLabel } from '../../../kit/panel/PageCountLabel';
import { InlineSlider, OptionGroup, PanelSection, PanelStack, paramSetter } from '../../../kit/panel/controls';
import { CUSTOM_PAGE_LIMIT, customCharacters, customCharLimit, leftOutSymbols, readTracingParams, tracingChars } from './tracingParams';
import { TRACING_PRESETS, tracingCharSetLabels, tracingPhrases, type TracingPreset } from './tracingTables';

const presetOptions = TRACING_PRESETS.map((value) => ({ value, label: tracingCharSetLabels[value] }));

export function TracingPanel({ params, onChange }: ParamsPanelProps) {
  const current = readTracingParams(params);
  const set = paramSetter(params, onChange);
  const chars = tracingChars(current);
  const typed = customCharacters(current.customChars).length;
  const leftOut = current.preset === 'custom' ? leftOutSymbols(current.customChars) : [];
  const pages = Math.max(1, Math.ceil(chars.length / Math.max(1, current.rows)));

  return (
    <PanelStack>
      <PanelSection label="字符集">
        <OptionGroup<TracingPreset> options={presetOptions} value={current.preset} onSelect={(preset) => set({ preset })} columns={2} />
      </PanelSection>

      {current.preset === 'custom' && (
        <PanelSection label="自定义字符（每行 1 字）">
          <textarea
            rows={2}
            value={current.customChars}
            placeholder="例如：妈妈我爱你"
            onChange={(event) => set({ customChars: event.target.value })}
            className="w-full rounded-lg border border-line bg-[#FAFAFA] px-3 py-2 text-sm outline-none focus:border-primary focus:bg-white"
          />
          <div className="mt-1 text-xs text-muted-foreground">共 {chars.length} 个字符</div>
          {leftOut.length > 0 && <div className="mt-1 text-xs text-red-600">表情符号没法描写，不会印出：{leftOut.join(' ')}</div>}
          {typed > customCharLimit(current) && (
            <div className="mt-1 text-xs text-red-600">
              最多印 {customCharLimit(current)} 个字（{CUSTOM_PAGE_LIMIT} 页），后面的 {typed - customCharLimit(current)} 个不会印出
            </div>
          )}
          <div className="mb-2 mt-3 text-xs font-medium text-muted">快捷短语</div>
          {tracingPhrases.map(({ group, phrases }) => (
            <div key={group} className="mb-2">
              <div className="mb-1 text-[11px] text-muted-foreground">{group}</div>
              <div className="flex flex-wrap gap-1.5">
                {phrases.map((phrase) => {
                  const selected = current.customChars === phrase;
                  return (
                    <button
                      key={phrase}
                      type="button"
                      aria-pressed={selected}
                      title={`${phrase}（${[...phrase].length} 字）`}
                      onClick={() => set({ customChars: phrase })}
                      className={
                        selected
                          ? 'rounded-md border border-primary bg-blue-50 px-2 py-1 text-xs font-semibold text-primary'
                          : 'rounded-md border border-line bg-white px-2 py-1 text-xs text-ink hover:bg-line2'
                      }
                    >
                      {phrase}
                    </button>
                  );
                })}
              </div>
            </div>
          ))}
        </PanelSection>
      )}

      {current.preset !== 'custom' && <PageCountLabel pages={pages} perPage={current.rows} unit="字" />}

      <div className="flex gap-3">
        <InlineSlider label="每页字数" value={current.rows} min={1} max={8} onChange={(rows) => set({ rows })} />
        <InlineSlider label="每字行数" value={current.linesPerChar} min={1} max={3} onChange={(linesPerChar) => set({ linesPerChar })} />
        <InlineSlider label="每行格数" value={current.cols} min={4} max={10} onChange={(cols) => set({ cols })} />
      </div>
    </PanelStack>
  );
}
