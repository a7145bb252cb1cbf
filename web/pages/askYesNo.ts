// The yes/no question before a record is deleted: the host's native question dialog in the
// desktop application, the browser's own confirm elsewhere. Either way the answer is awaited.

import { ask } from '../bridge/dialog';
import { isDesktop } from '../bridge/invoke';

export async function askYesNo(question: string): Promise<boolean> {
  if (!isDesktop()) return window.confirm(question);
  try {
    return (await ask(question, { title: '禾萤', kind: 'warning', okLabel: '删除', cancelLabel: '取消' })) === true;
  } catch (error) {
    // A question that cannot be asked is no permission to delete.
    console.warn('[history] ask_failed', error);
    return false;
  }
}
