import { configureKit } from '../../web/kit/environment';

/**
 * The sheets drawn in these checks fetch their pictures from a server in this same process, which a
 * busy machine may take any time to answer. Here the sheet waits for every answer, with no deadline
 * to race: a hang is caught by the test's own limit. The product keeps its limits, and the limits
 * themselves are checked with fake clocks elsewhere.
 */
export function waitPatientlyForPictures(): void {
  configureKit({ pictureTimeoutMs: Infinity, preloadTimeoutMs: Infinity });
}
