import type { ReactNode } from 'react';
import { SliderSection } from '../../../kit/panel/controls';

/** "页数" with the count on the right, over a slider from 1 to `max`. */
export function PagesSlider(props: {
  value: number;
  max: number;
  onChange: (value: number) => void;
  label?: ReactNode;
  children?: ReactNode;
}) {
  return (
    <SliderSection
      label={props.label ?? '页数'}
      ariaLabel="页数"
      value={props.value}
      valueText={`${props.value} 页`}
      max={props.max}
      onChange={props.onChange}
      spread
    >
      {props.children}
    </SliderSection>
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
