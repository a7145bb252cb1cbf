import type { ChildProfile } from '../api/records';

/** The avatars a parent can choose; the first is the default. */
export const AVATAR_EMOJIS = ['🐰', '🐱', '🐶', '🐼', '🦊', '🐯', '🐸', '🦄', '🐲', '🐢', '🦋', '🐝'] as const;
export const DEFAULT_AVATAR = AVATAR_EMOJIS[0];

export const GENDER_OPTIONS = [
  { value: 0, label: '未填' },
  { value: 1, label: '男孩' },
  { value: 2, label: '女孩' },
] as const;

/** Names count UTF-16 code units: each Chinese character counts one. */
export const CHILD_NAME_MAX = 12;

const LEADING_DATE = /^(\d{4})-(\d{2})-(\d{2})/;

/** The leading YYYY-MM-DD of a stored birthday (which may carry a time), or "". */
export function birthdayInputValue(birthday: string | null | undefined): string {
  const match = birthday ? LEADING_DATE.exec(birthday) : null;
  return match ? match[0] : '';
}

/** "5 岁", or "" when the birthday is unreadable or the age lies outside 0 to 30. */
export function childAgeLabel(birthday: string | null | undefined, today: Date = new Date()): string {
  const match = birthday ? LEADING_DATE.exec(birthday) : null;
  if (!match) return '';
  const year = Number(match[1]);
  const month = Number(match[2]);
  const day = Number(match[3]);
  const thisMonth = today.getMonth() + 1;
  let age = today.getFullYear() - year;
  const hadBirthday = thisMonth > month || (thisMonth === month && today.getDate() >= day);
  if (!hadBirthday) age -= 1;
  if (age < 0 || age > 30) return '';
  return `${age} 岁`;
}

/** "男孩 · 生日 2020-05-01", or "未填写更多信息" when neither is known. */
export function childSummary(child: Pick<ChildProfile, 'gender' | 'birthday'>): string {
  const parts: string[] = [];
  if (child.gender === 1) parts.push('男孩');
  else if (child.gender === 2) parts.push('女孩');
  const date = birthdayInputValue(child.birthday);
  if (date) parts.push(`生日 ${date}`);
  return parts.length ? parts.join(' · ') : '未填写更多信息';
}
