export function countJUnit(xml: string): { passed: number; failed: number; skipped: number };
