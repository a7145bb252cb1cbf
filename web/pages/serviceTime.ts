// Times of service records (`created_at`). The service writes ISO 8601 ("2026-12-17T08:30:00Z",
// with or without fractions and offset), and older records the plain "2026-12-17 08:30:00".
// The web view's own date parser rejects the plain form (Safari-style parsing), so every form is
// read here field by field and never handed to Date.parse.

const SERVICE_TIME =
  /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*(Z|[+-]\d{2}:?\d{2})?$/i;

/**
 * The instant a record names, or null when the text is no such time. A time without an offset is
 * local time (how the service's plain form is meant); a date alone is local midnight.
 */
export function parseServiceTime(text: unknown): Date | null {
  if (typeof text !== 'string') return null;
  const match = SERVICE_TIME.exec(text.trim());
  if (!match) return null;
  const [, y, mo, d, h = '0', mi = '0', s = '0', fraction = '', zone] = match;
  const year = Number(y);
  const month = Number(mo);
  const day = Number(d);
  const hour = Number(h);
  const minute = Number(mi);
  const second = Number(s);
  const ms = fraction ? Math.floor(Number(`0.${fraction}`) * 1000) : 0;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return null;

  let time: number;
  if (zone) {
    let offsetMinutes = 0;
    if (zone.toUpperCase() !== 'Z') {
      const digits = zone.replace(':', '');
      const sign = digits[0] === '-' ? -1 : 1;
      offsetMinutes = sign * (Number(digits.slice(1, 3)) * 60 + Number(digits.slice(3, 5)));
    }
    time = Date.UTC(year, month - 1, day, hour, minute, second, ms) - offsetMinutes * 60_000;
  } else {
    time = new Date(year, month - 1, day, hour, minute, second, ms).getTime();
  }
  const date = new Date(time);
  // 2026-02-30 is no day: the calendar would roll it into March.
  const check = zone ? new Date(Date.UTC(year, month - 1, day)) : new Date(year, month - 1, day);
  const dayOfMonth = zone ? check.getUTCDate() : check.getDate();
  if (dayOfMonth !== day || Number.isNaN(time)) return null;
  return date;
}
