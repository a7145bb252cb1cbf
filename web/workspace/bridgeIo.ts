// The workspace's road to the desktop host: the bridge modules of web/bridge/.

import { openFolder, save } from '../bridge/dialog';
import { mkdir, writeFile } from '../bridge/fs';
import { invoke, isDesktop } from '../bridge/invoke';
import { appCacheDir, downloadDir, join } from '../bridge/path';
import type { WorkspaceIo } from './workspaceIo';

export const bridgeIo: WorkspaceIo = {
  isDesktop,
  downloadDir,
  appCacheDir,
  join,
  mkdir,
  writeFile,
  saveDialog: save,
  openFolderDialog: openFolder,
  invoke,
};
