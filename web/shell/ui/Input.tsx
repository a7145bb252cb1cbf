import { forwardRef, type InputHTMLAttributes } from 'react';
import { mergeClassNames } from './mergeClassNames';

export interface InputProps extends InputHTMLAttributes<HTMLInputElement> {
  /** Marks the field as holding a value that cannot be used (red border). */
  invalid?: boolean;
}

const BASE =
  'h-10 w-full rounded-lg border bg-[#FAFAFA] px-3.5 text-sm outline-none transition-colors ' +
  'focus:border-primary focus:bg-white disabled:cursor-not-allowed disabled:opacity-60';

export const Input = forwardRef<HTMLInputElement, InputProps>(function Input({ invalid = false, className, ...rest }, ref) {
  return (
    <input
      ref={ref}
      aria-invalid={invalid || undefined}
      className={mergeClassNames(BASE, invalid ? 'border-[#F87171]' : 'border-line', className)}
      {...rest}
    />
  );
});
Input.displayName = 'Input';
