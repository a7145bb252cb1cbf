// Types of the release tool, for the tests that sign and publish with it.
export function makeKeyPair(): { publicKey: string; secretKey: string };
export function signBytes(
  secretKeyText: string,
  bytes: Uint8Array,
  fileName: string,
  now?: Date,
  release?: { version?: string; target?: string },
): string;
export function publish(options: {
  secretKeyText: string;
  bundle: string;
  version: string;
  releases: string;
  notes?: string;
  date?: string;
  target?: string;
}): string;
