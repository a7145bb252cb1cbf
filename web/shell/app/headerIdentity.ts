import type { ChildProfile } from '../api/records';

/** What the header's user button shows: the child first, then the account, then a neutral word. */
export function headerIdentity(
  child: Pick<ChildProfile, 'name' | 'avatar_emoji'> | null,
  email: string | null,
): { avatar: string; avatarIsEmoji: boolean; label: string } {
  const avatarEmoji = child?.avatar_emoji || '';
  const avatar = avatarEmoji || (email ? Array.from(email)[0].toUpperCase() : '') || '我';
  const label = child?.name || email || '未登录';
  return { avatar, avatarIsEmoji: avatarEmoji !== '', label };
}
