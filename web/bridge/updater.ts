// Self-update through the host's updater: ask for a newer release, then download, verify and
// install it. The host refuses a bundle whose signature does not verify before writing anything.
import { openChannel } from './channel';
import { invoke } from './invoke';

/** What the host answers for a newer release. */
export interface UpdateMetadata {
  rid: number;
  currentVersion: string;
  version: string;
  date?: string;
  body?: string;
  rawJson?: Record<string, unknown>;
  /** False when this installation is updated through the system's package manager. */
  installable?: boolean;
}

/** Download events in the only order the host sends them: Started, any number of Progress, Finished. */
export type DownloadEvent =
  | { event: 'Started'; data: { contentLength?: number } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

export class Update {
  readonly rid: number;
  readonly currentVersion: string;
  readonly version: string;
  readonly date?: string;
  readonly body?: string;
  readonly rawJson: Record<string, unknown>;
  readonly installable: boolean;

  constructor(metadata: UpdateMetadata) {
    this.rid = metadata.rid;
    this.currentVersion = metadata.currentVersion;
    this.version = metadata.version;
    this.date = metadata.date;
    this.body = metadata.body;
    this.rawJson = metadata.rawJson ?? {};
    this.installable = metadata.installable !== false;
  }

  /** Stops a download in progress; its promise then rejects with the host's reason. */
  async cancel(): Promise<void> {
    await invoke<null>('plugin:updater|cancel', { rid: this.rid });
  }

  /** Downloads, verifies and installs; resolves once the new executable is in place. */
  async downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<void> {
    const channel = openChannel<DownloadEvent>((event) => onEvent?.(event));
    try {
      await invoke<null>('plugin:updater|download_and_install', { rid: this.rid, onEvent: channel.id });
    } finally {
      channel.close();
    }
  }
}

/** The newer release the update endpoint offers, or null when the running version is the latest. */
export async function check(): Promise<Update | null> {
  const metadata = await invoke<UpdateMetadata | null>('plugin:updater|check');
  return metadata ? new Update(metadata) : null;
}
