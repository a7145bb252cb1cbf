import type { ReactNode } from 'react';

/** "页数" with the count on the right, over a slider from 1 to `max`. */
export function PagesSlider(props: {
  value: number;
  max: number;
  onChange: (value: number) => void;
  label?: ReactNode;
  children?: ReactNode;
}) {
  const { value, max, onChange } = props;
  return (
    <section>
      <div className="mb-2 flex items-baseline justify-between text-xs">
        <span className="font-medium text-muted">{props.label ?? '页数'}</span>
        <span className="font-semibold text-primary">{value} 页</span>
      </div>
      <input
        type="range"
        aria-label="页数"
        min={1}
        max={max}
        step={1}
        value={Math.min(value, max)}
        onChange={(event) => onChange(Number(event.target.value))}
        className="w-full accent-primary"
      />
      {props.children}
    </section>
  );
}

/** A group heading with the hint of the current choice on its right. */
export function HintedLabel({ label, hint }: { label: string; hint: string }) {
  return (
    <span className="flex items-baseline justify-between gap-2">
      <span>{label}</span>
      <span className="text-[11px] font-normal text-muted-foreground">{hint}</span>
    </span>
  );
}
