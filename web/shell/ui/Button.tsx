import { forwardRef, type ButtonHTMLAttributes } from 'react';
import { mergeClassNames } from './mergeClassNames';

export type ButtonVariant = 'primary' | 'secondary' | 'ghost' | 'outline';
export type ButtonSize = 'sm' | 'md' | 'lg';

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** While set the button is disabled and shows "处理中…" in place of its children. */
  loading?: boolean;
}

const BASE =
  'inline-flex items-center justify-center gap-1.5 rounded-md font-medium transition-colors duration-150 ' +
  'outline-none focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary/40 ' +
  'disabled:cursor-not-allowed';

const VARIANTS: Record<ButtonVariant, string> = {
  primary: 'bg-primary text-white hover:bg-primary-hover disabled:bg-primary/50 disabled:hover:bg-primary/50',
  secondary: 'bg-line2 text-ink hover:bg-line disabled:opacity-60',
  ghost: 'bg-transparent text-muted hover:bg-line2',
  outline: 'border border-line bg-white text-ink hover:bg-line2',
};

const SIZES: Record<ButtonSize, string> = {
  sm: 'h-8 px-3 text-xs',
  md: 'h-10 px-4 text-sm',
  lg: 'h-11 px-5 text-sm',
};

export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = 'primary', size = 'md', loading = false, disabled, className, children, type = 'button', ...rest },
  ref,
) {
  return (
    <button
      ref={ref}
      type={type}
      disabled={disabled || loading}
      className={mergeClassNames(BASE, VARIANTS[variant], SIZES[size], className)}
      {...rest}
    >
      {loading ? <span className="animate-pulse">处理中…</span> : children}
    </button>
  );
});
Button.displayName = 'Button';
