/**
 * How long a test may wait for what it checks. Only a hang should ever reach it: a busy or
 * two-core machine can take many times longer than a quiet one, so waits are for events, and
 * this bound is generous on purpose.
 */
export const SETTLE_LIMIT_MS = 180_000;

/** Options for `vi.waitFor`, whose own default (one second) is sized for a quiet machine. */
export const settleLimit = { timeout: SETTLE_LIMIT_MS, interval: 20 } as const;

/**
 * The bound for a sweep over many seeds: seconds of pure computation on a quiet machine, which a
 * machine busy with other builds stretches many times over. Only a hang may reach it.
 */
export const SWEEP_LIMIT_MS = 900_000;
