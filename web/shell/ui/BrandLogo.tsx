import { mergeClassNames } from './mergeClassNames';

export interface BrandLogoProps {
  /** Edge length in CSS pixels. */
  size?: number;
  className?: string;
}

/** A sheet of paper with a folded corner and a sprouting seedling. */
export function BrandLogo({ size = 32, className }: BrandLogoProps) {
  return (
    <svg
      viewBox="0 0 64 64"
      width={size}
      height={size}
      role="img"
      aria-label="禾萤"
      className={mergeClassNames('shrink-0', className)}
      xmlns="http://www.w3.org/2000/svg"
    >
      <path
        d="M14 8 H42 L54 20 V52 a4 4 0 0 1 -4 4 H14 a4 4 0 0 1 -4 -4 V12 a4 4 0 0 1 4 -4 z"
        fill="#FFFBEB"
        stroke="#FCD34D"
        strokeWidth={2}
        strokeLinejoin="round"
      />
      <path d="M42 8 V20 H54 Z" fill="#FEF3C7" stroke="#FCD34D" strokeWidth={2} strokeLinejoin="round" />
      <path d="M32 46 V32" fill="none" stroke="#16A34A" strokeWidth={2.4} strokeLinecap="round" />
      <path
        d="M32 36 C 32 30 27 28 24 30 C 24 34 28 38 32 36 Z"
        fill="#86EFAC"
        stroke="#16A34A"
        strokeWidth={1.6}
        strokeLinejoin="round"
      />
      <path
        d="M32 32 C 32 26 37 24 40 26 C 40 30 36 34 32 32 Z"
        fill="#BBF7D0"
        stroke="#16A34A"
        strokeWidth={1.6}
        strokeLinejoin="round"
      />
    </svg>
  );
}
