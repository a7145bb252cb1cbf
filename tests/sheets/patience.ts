import { configureKit } from '../../web/kit/environment';
import { SETTLE_LIMIT_MS } from '../../web/testing/settle';

/**
 * The sheets drawn in these checks fetch their pictures from a server in this same process, which a
 * busy machine may take seconds to answer. Only a hang should count as a missing picture here, so
 * the per-picture and preload limits become a minute; the product keeps its own limits, and the
 * limits themselves are checked with fake clocks elsewhere.
 */
export function waitPatientlyForPictures(): void {
  configureKit({ pictureTimeoutMs: SETTLE_LIMIT_MS, preloadTimeoutMs: SETTLE_LIMIT_MS });
}
