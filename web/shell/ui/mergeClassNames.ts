import { extendTailwindMerge } from 'tailwind-merge';

/** One class value as components accept it: text, list, or a record of conditional classes. */
export type ClassValue = string | number | null | undefined | false | ClassValue[] | Record<string, unknown>;

// Our own theme names, so the merge knows that "shadow-card" is a shadow (not a shadow colour)
// and that "text-muted-foreground" is a colour (not a text size).
const mergeWithTheme = extendTailwindMerge({
  extend: {
    theme: {
      color: ['primary', 'primary-hover', 'ink', 'muted', 'muted-foreground', 'line', 'line2', 'bg'],
      shadow: ['card', 'card-hover'],
      animate: ['drawer-in', 'fade-in'],
    },
  },
});

function collect(value: ClassValue, into: string[]): void {
  if (value === null || value === undefined || value === false || value === '') return;
  if (Array.isArray(value)) {
    for (const item of value) collect(item, into);
    return;
  }
  if (typeof value === 'object') {
    for (const [name, on] of Object.entries(value)) if (on) into.push(name);
    return;
  }
  into.push(String(value));
}

/**
 * Joins class values and lets a later utility class win over an earlier one that sets the same
 * property ("px-4" then "px-3" keeps "px-3"). Components merge a caller's className last.
 */
export function mergeClassNames(...values: ClassValue[]): string {
  const parts: string[] = [];
  collect(values, parts);
  return mergeWithTheme(parts.join(' '));
}
