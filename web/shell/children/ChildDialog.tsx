import { Trash2, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { createChild, deleteChild, updateChild } from '../api/endpoints';
import type { ChildProfile } from '../api/records';
import { Button } from '../ui/Button';
import { mergeClassNames } from '../ui/mergeClassNames';
import { AVATAR_EMOJIS, birthdayInputValue, CHILD_NAME_MAX, DEFAULT_AVATAR, GENDER_OPTIONS } from './childInfo';
import { useChildStore } from './childStore';
import { useEscape } from '../ui/useEscape';

export interface ChildDialogProps {
  open: boolean;
  /** The profile to edit, or null to add one. */
  child: ChildProfile | null;
  onClose: () => void;
}

const FIELD =
  'h-9 w-full rounded-md border border-line bg-[#FAFAFA] px-3 text-sm outline-none transition-colors ' +
  'focus:border-primary focus:bg-white';

/** The result of checking a typed name: the trimmed name, or the message to show. */
export function checkChildName(input: string): { name: string } | { error: string } {
  const name = input.trim();
  if (!name) return { error: '请填写孩子姓名' };
  if (name.length > CHILD_NAME_MAX) return { error: `姓名最多 ${CHILD_NAME_MAX} 个字` };
  return { name };
}

/** Adds, edits or deletes the child profile. */
export function ChildDialog({ open, child, onClose }: ChildDialogProps) {
  const upsert = useChildStore((s) => s.upsert);
  const remove = useChildStore((s) => s.remove);
  const [name, setName] = useState('');
  const [gender, setGender] = useState(0);
  const [birthday, setBirthday] = useState('');
  const [avatar, setAvatar] = useState<string>(DEFAULT_AVATAR);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const [error, setError] = useState('');
  const editing = child !== null;
  const busy = saving || deleting;

  // Fill the fields each time the dialog opens, and when another child is handed in while open.
  useEffect(() => {
    if (!open) return;
    setName(child?.name ?? '');
    setGender(child?.gender ?? 0);
    setBirthday(birthdayInputValue(child?.birthday));
    setAvatar(child?.avatar_emoji || DEFAULT_AVATAR);
    setError('');
    setConfirmingDelete(false);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, child?.id]);

  useEscape(open, () => {
    if (!busy) onClose();
  });

  if (!open) return null;

  const save = async () => {
    const checked = checkChildName(name);
    if ('error' in checked) {
      setError(checked.error);
      return;
    }
    setSaving(true);
    setError('');
    try {
      const fields = { name: checked.name, gender, birthday: birthday || undefined, avatar_emoji: avatar };
      if (child) {
        console.info(`[child-dialog] update id=${child.id} name=${checked.name}`);
        const reply = await updateChild(child.id, fields);
        if (!reply || reply.code !== 0 || !reply.data) {
          setError(reply?.msg || '保存失败');
          return;
        }
        upsert(reply.data);
      } else {
        console.info(`[child-dialog] create name=${checked.name}`);
        const reply = await createChild(fields);
        if (!reply || reply.code !== 0 || !reply.data) {
          setError(reply?.msg || '创建失败');
          return;
        }
        upsert(reply.data);
      }
      onClose();
    } finally {
      setSaving(false);
    }
  };

  const confirmDelete = async () => {
    if (!child) return;
    setDeleting(true);
    setError('');
    try {
      console.info(`[child-dialog] delete id=${child.id}`);
      const reply = await deleteChild(child.id);
      if (!reply || reply.code !== 0) {
        setError(reply?.msg || '删除失败');
        return;
      }
      remove(child.id);
      onClose();
    } finally {
      setDeleting(false);
    }
  };

  return (
    <>
      <div
        className="animate-fade-in fixed inset-0 z-60 bg-black/30"
        onClick={() => {
          if (!busy) onClose();
        }}
      />
      <div className="pointer-events-none fixed inset-0 z-70 flex items-center justify-center px-4">
        <div
          role="dialog"
          aria-modal="true"
          aria-labelledby="child-dialog-title"
          className="animate-fade-in pointer-events-auto w-[400px] max-w-full rounded-2xl bg-white shadow-card-hover"
        >
          <div className="flex items-center justify-between border-b border-line px-5 py-4">
            <h2 id="child-dialog-title" className="text-base font-semibold">
              {editing ? '编辑孩子档案' : '添加孩子档案'}
            </h2>
            <button type="button" aria-label="关闭" disabled={busy} onClick={onClose} className="disabled:cursor-not-allowed">
              <X size={16} className="text-muted" />
            </button>
          </div>

          <div className="flex flex-col gap-4 px-5 py-4">
            <div className="flex flex-col gap-1.5">
              <span className="text-xs font-medium text-muted">头像</span>
              <div className="grid grid-cols-6 gap-1.5">
                {AVATAR_EMOJIS.map((emoji) => (
                  <button
                    key={emoji}
                    type="button"
                    aria-pressed={avatar === emoji}
                    onClick={() => setAvatar(emoji)}
                    className={mergeClassNames(
                      'h-10 rounded-md border-2 text-xl',
                      avatar === emoji ? 'border-primary bg-[#EFF6FF]' : 'border-line hover:bg-line2',
                    )}
                  >
                    {emoji}
                  </button>
                ))}
              </div>
            </div>

            <label className="flex flex-col gap-1.5">
              <span className="text-xs font-medium text-muted">
                姓名 <span className="text-[#EF4444]">*</span>
              </span>
              <input
                className={FIELD}
                value={name}
                maxLength={CHILD_NAME_MAX}
                placeholder="例如：小米粒"
                onChange={(e) => setName(e.target.value.slice(0, CHILD_NAME_MAX))}
              />
            </label>

            <div className="flex flex-col gap-1.5">
              <span className="text-xs font-medium text-muted">性别</span>
              <div className="grid grid-cols-3 gap-2">
                {GENDER_OPTIONS.map((option) => (
                  <button
                    key={option.value}
                    type="button"
                    aria-pressed={gender === option.value}
                    onClick={() => setGender(option.value)}
                    className={mergeClassNames(
                      'rounded-md border-2 py-2 text-xs',
                      gender === option.value
                        ? 'border-primary bg-[#EFF6FF] font-semibold text-primary'
                        : 'border-line text-muted hover:bg-line2',
                    )}
                  >
                    {option.label}
                  </button>
                ))}
              </div>
            </div>

            <label className="flex flex-col gap-1.5">
              <span className="text-xs font-medium text-muted">
                生日 <span className="text-muted-foreground">（可选）</span>
              </span>
              <input type="date" className={FIELD} value={birthday} onChange={(e) => setBirthday(e.target.value)} />
            </label>

            {error ? (
              <p role="alert" className="text-xs text-[#EF4444]">
                {error}
              </p>
            ) : null}

            {editing ? (
              <div className="mt-2 border-t border-line pt-3">
                {confirmingDelete ? (
                  <div className="flex items-center justify-between rounded-md bg-[#FEF2F2] px-3 py-2">
                    <span className="text-xs text-[#B91C1C]">确认删除？此操作不可恢复</span>
                    <div className="flex gap-2">
                      <button
                        type="button"
                        disabled={busy}
                        onClick={() => setConfirmingDelete(false)}
                        className="h-7 rounded-md border border-line bg-white px-3 text-xs disabled:cursor-not-allowed"
                      >
                        取消
                      </button>
                      <button
                        type="button"
                        disabled={busy}
                        onClick={confirmDelete}
                        className="h-7 rounded-md bg-[#EF4444] px-3 text-xs text-white hover:bg-[#DC2626] disabled:cursor-not-allowed"
                      >
                        {deleting ? '删除中…' : '确认删除'}
                      </button>
                    </div>
                  </div>
                ) : (
                  <button
                    type="button"
                    disabled={busy}
                    onClick={() => setConfirmingDelete(true)}
                    className="flex items-center gap-1 text-xs text-[#EF4444] hover:text-[#DC2626] disabled:cursor-not-allowed"
                  >
                    <Trash2 size={12} />
                    删除此档案
                  </button>
                )}
              </div>
            ) : null}
          </div>

          <div className="flex justify-end gap-2 border-t border-line px-5 py-3">
            <button
              type="button"
              disabled={busy}
              onClick={onClose}
              className="h-9 rounded-md border border-line bg-white px-4 text-sm hover:bg-line2 disabled:cursor-not-allowed"
            >
              取消
            </button>
            <Button size="md" loading={saving} disabled={busy} onClick={save}>
              {editing ? '保存' : '添加'}
            </Button>
          </div>
        </div>
      </div>
    </>
  );
}
