import { UPNG } from './png';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { configureKit, resetKitEnvironment, type FetchFunction } from './environment';
import { hasFontSignature, loadCjkFont, resetCjkFontForTests } from './fonts';
import { clearWhiteBackground, fetchImage, PICTURE_CACHE_BYTES, pictureForDrawing, preloadImages, resetPictureCacheForTests } from './pictures';
import { SETTLE_LIMIT_MS } from '../testing/settle';

const TTF_HEAD = new Uint8Array([0, 1, 0, 0, 0, 12, 0, 128, 0, 3, 0, 64, 1, 2]);

/** A fake host: answers from a table of handlers and counts requests per address. */
function fakeHost(handler: (address: string, signal?: AbortSignal) => Promise<Response>) {
  const calls = new Map<string, number>();
  const fetch: FetchFunction = (address, init) => {
    calls.set(address, (calls.get(address) ?? 0) + 1);
    return handler(address, init?.signal);
  };
  configureKit({ fetch });
  return calls;
}

const png = (bytes: number[] = [1, 2, 3]) => new Response(new Uint8Array(bytes));
const hang = (signal?: AbortSignal) =>
  new Promise<Response>((_resolve, reject) => signal?.addEventListener('abort', () => reject(signal.reason)));

beforeEach(() => {
  resetKitEnvironment();
  resetCjkFontForTests();
  resetPictureCacheForTests();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('font loader', () => {
  it.each([
    ['TrueType', [0, 1, 0, 0], true],
    ['Apple TrueType', [...'true'].map((c) => c.charCodeAt(0)), true],
    ['OpenType', [...'OTTO'].map((c) => c.charCodeAt(0)), true],
    ['an HTML page', [...'<!do'].map((c) => c.charCodeAt(0)), false],
    ['a font collection', [...'ttcf'].map((c) => c.charCodeAt(0)), false],
  ])('accepts the signature of %s: %s', (_label, head, accepted) => {
    const bytes = new Uint8Array(16);
    bytes.set(head);
    expect(hasFontSignature(bytes)).toBe(accepted);
  });

  it('loads once and never asks again after success', async () => {
    const calls = fakeHost(async () => new Response(TTF_HEAD));
    const [a, b] = await Promise.all([loadCjkFont(), loadCjkFont()]);
    expect(a).toEqual(TTF_HEAD);
    expect(b).toBe(a);
    expect(await loadCjkFont()).toBe(a);
    expect(calls.get('/fonts/cjk.ttf')).toBe(1);
  });

  it.each([
    ['a missing asset', async () => new Response('not here', { status: 404 })],
    ['an HTML page served in its place', async () => new Response('<!doctype html><html>index</html>')],
    ['a network error', async () => Promise.reject(new TypeError('offline'))],
  ])('counts %s as no font, for the rest of the page life', async (_label, answer) => {
    const calls = fakeHost(answer);
    expect(await loadCjkFont()).toBeNull();
    expect(await loadCjkFont()).toBeNull();
    expect(calls.get('/fonts/cjk.ttf')).toBe(1);
  });
});

describe('picture cache', () => {
  it('remembers a definite failure (an error status) and asks no more', async () => {
    const calls = fakeHost(async () => new Response('gone', { status: 404 }));
    expect(await fetchImage('http://host/a.png')).toBeNull();
    expect(await fetchImage('http://host/a.png')).toBeNull();
    expect(calls.get('http://host/a.png')).toBe(1);
  });

  it('lets a transient failure be tried again by a later sheet', async () => {
    let online = false;
    const calls = fakeHost(async () => {
      if (!online) throw new TypeError('network down');
      return png();
    });
    expect(await fetchImage('http://host/b.png')).toBeNull();
    online = true;
    expect(await fetchImage('http://host/b.png')).toEqual(new Uint8Array([1, 2, 3]));
    expect(await fetchImage('http://host/b.png')).toEqual(new Uint8Array([1, 2, 3]));
    expect(calls.get('http://host/b.png')).toBe(2);
  });

  it('gives up on a silent host after the time limit without remembering it as missing', async () => {
    configureKit({ pictureTimeoutMs: 30 });
    let silent = true;
    const calls = fakeHost((_address, signal) => (silent ? hang(signal) : Promise.resolve(png())));
    expect(await fetchImage('http://host/slow.png')).toBeNull();
    silent = false;
    expect(await fetchImage('http://host/slow.png')).not.toBeNull();
    expect(calls.get('http://host/slow.png')).toBe(2);
  });

  it('keeps at most the configured number of requests in flight; the limit covers one request', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    configureKit({ pictureConcurrency: 3, pictureTimeoutMs: 200 });
    const answers: Array<() => void> = [];
    let active = 0;
    let peak = 0;
    fakeHost(() => {
      active++;
      peak = Math.max(peak, active);
      return new Promise<Response>((resolve) => answers.push(() => {
        active--;
        resolve(png());
      }));
    });
    // Twelve pictures through three slots, each answered 150 ms after it was sent: 600 ms in all,
    // longer than one request's limit. None may time out while it waits for its turn.
    const addresses = Array.from({ length: 12 }, (_, i) => `http://host/${i}.png`);
    const results = Promise.all(addresses.map((address) => fetchImage(address)));
    for (let round = 0; round < 4; round++) {
      await vi.advanceTimersByTimeAsync(150);
      expect(answers).toHaveLength(3);
      for (const answer of answers.splice(0)) answer();
    }
    expect(peak).toBe(3);
    expect((await results).every((bytes) => bytes !== null)).toBe(true);
  });

  it('keeps asking a host for its other pictures after one of them fails on the network', async () => {
    const calls = fakeHost(async (address) => {
      if (address.endsWith('/0.png')) throw new TypeError('connection reset');
      return png();
    });
    const addresses = Array.from({ length: 6 }, (_, i) => `http://host/${i}.png`);
    const results = await Promise.all(addresses.map((address) => fetchImage(address)));
    expect(results.map((bytes) => bytes !== null)).toEqual([false, true, true, true, true, true]);
    expect(addresses.map((address) => calls.get(address))).toEqual([1, 1, 1, 1, 1, 1]);
  });

  it('holds a sheet back at most the batch limit; a picture a page then draws is waited for, ahead of the queue', async () => {
    // A host that never answers until released, two requests at a time, ten pictures.
    configureKit({ pictureConcurrency: 2, pictureTimeoutMs: 3_600_000, preloadTimeoutMs: 30 });
    const waiting: Array<{ address: string; answer: () => void }> = [];
    let active = 0;
    let peak = 0;
    const sent: string[] = [];
    fakeHost(async (address) => {
      active++;
      peak = Math.max(peak, active);
      sent.push(address);
      await new Promise<void>((answer) => waiting.push({ address, answer }));
      active--;
      return png();
    });
    const addresses = Array.from({ length: 10 }, (_, i) => `http://slow/${i}.png`);
    // Only the batch limit can end this wait: no request has answered.
    expect(await preloadImages(addresses)).toBe(0);
    expect(peak).toBe(2);
    expect(sent).toEqual(['http://slow/0.png', 'http://slow/1.png']);

    // The page draws picture 9: its request goes next, before 2 to 8, and the drawing gets it.
    const drawn = pictureForDrawing('http://slow/9.png');
    waiting.shift()!.answer();
    await vi.waitFor(() => expect(sent).toHaveLength(3), { timeout: SETTLE_LIMIT_MS });
    expect(sent[2]).toBe('http://slow/9.png');
    waiting.find((request) => request.address === 'http://slow/9.png')!.answer();
    expect(await drawn).not.toBeNull();

    // The rest go on within the bound and fill the cache for the next sheet.
    await vi.waitFor(
      () => {
        while (waiting.length > 0) waiting.shift()!.answer();
        expect(sent).toHaveLength(10);
        expect(active).toBe(0);
      },
      { timeout: SETTLE_LIMIT_MS },
    );
    expect(peak).toBe(2);
    expect(await pictureForDrawing('http://slow/5.png')).not.toBeNull();
  });

  it('draws without a picture the preload could not get, and the next preload asks again', async () => {
    let online = false;
    const calls = fakeHost(async () => {
      if (!online) throw new TypeError('network down');
      return png();
    });
    expect(await preloadImages(['http://host/e.png'])).toBe(0);
    expect(await pictureForDrawing('http://host/e.png')).toBeNull();
    expect(calls.get('http://host/e.png')).toBe(1);
    online = true;
    expect(await preloadImages(['http://host/e.png'])).toBe(1);
    expect(await pictureForDrawing('http://host/e.png')).not.toBeNull();
    // A picture no preload named is fetched for the drawing itself.
    expect(await pictureForDrawing('http://host/unlisted.png')).not.toBeNull();
    expect(calls.get('http://host/unlisted.png')).toBe(1);
  });

  it('asks once for a picture wanted by the preload and by the drawing at the same time', async () => {
    const calls = fakeHost(async () => {
      await new Promise((resolve) => setTimeout(resolve, 20));
      return png();
    });
    const [a, b] = await Promise.all([fetchImage('http://host/c.png'), fetchImage('http://host/c.png')]);
    expect(a).toEqual(b);
    expect(calls.get('http://host/c.png')).toBe(1);
  });

  it('never lets a late failure replace a picture already cached', async () => {
    let attempt = 0;
    fakeHost(async () => {
      attempt++;
      if (attempt === 1) throw new TypeError('flaky');
      return png([9]);
    });
    expect(await fetchImage('http://host/d.png')).toBeNull();
    expect(await fetchImage('http://host/d.png')).toEqual(new Uint8Array([9]));
    // Further failures of the host change nothing once the picture is in.
    fakeHost(async () => new Response('', { status: 500 }));
    expect(await fetchImage('http://host/d.png')).toEqual(new Uint8Array([9]));
  });

  it('preloads distinct addresses once, answers 1 for nothing to do, and reports the share found', async () => {
    const calls = fakeHost(async (address) => (address.includes('missing') ? new Response('', { status: 404 }) : png()));
    expect(await preloadImages([])).toBe(1);
    expect(calls.size).toBe(0);
    const share = await preloadImages(['http://host/x.png', 'http://host/x.png', 'http://host/missing.png']);
    expect(share).toBe(0.5);
    expect(calls.get('http://host/x.png')).toBe(1);
  });

  it('stops waiting for a slow batch at the batch limit and lets the fetch go on for the cache', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    configureKit({ preloadTimeoutMs: 20, pictureTimeoutMs: 1000 });
    let answer = () => {};
    const calls = fakeHost(() => new Promise<Response>((resolve) => (answer = () => resolve(png()))));
    const preload = preloadImages(['http://host/late.png']);
    await vi.advanceTimersByTimeAsync(20);
    expect(await preload).toBe(0);
    answer();
    expect(await fetchImage('http://host/late.png')).not.toBeNull();
    expect(calls.get('http://host/late.png')).toBe(1);
  });

  it('keeps the pictures used last up to its size and fetches a picture it let go again', async () => {
    // Four pictures of a third of the cache each: the fourth pushes out the one used longest ago.
    const third = Math.floor(PICTURE_CACHE_BYTES / 3);
    const calls = fakeHost(async () => new Response(new Uint8Array(third)));
    const address = (n: number) => `http://host/big-${n}.png`;
    expect(await preloadImages([address(1), address(2), address(3)])).toBe(1);
    await fetchImage(address(1)); // used again: now the newest
    expect(await pictureForDrawing(address(4))).not.toBeNull();
    for (const n of [1, 3, 4]) await pictureForDrawing(address(n));
    expect([1, 3, 4].map((n) => calls.get(address(n)))).toEqual([1, 1, 1]);
    // The picture let go was preloaded once; the drawing still gets it, from the host again.
    expect(await pictureForDrawing(address(2))).toHaveLength(third);
    expect(calls.get(address(2))).toBe(2);
  });

  it('has no deadline at all when the limits are not finite numbers', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    configureKit({ preloadTimeoutMs: Infinity, pictureTimeoutMs: Infinity });
    let answer = () => {};
    fakeHost(() => new Promise<Response>((resolve) => (answer = () => resolve(png()))));
    let share: number | undefined;
    const preload = preloadImages(['http://host/patient.png']).then((value) => (share = value));
    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(share).toBeUndefined();
    answer();
    expect(await preload).toBe(1);
  });
});

describe('white background removal', () => {
  /** A 5 × 5 picture: white border ring, a red ring inside, white centre. */
  function flagLike(): Uint8Array {
    const rgba = new Uint8Array(5 * 5 * 4);
    for (let y = 0; y < 5; y++) {
      for (let x = 0; x < 5; x++) {
        const i = (y * 5 + x) * 4;
        const border = x === 0 || y === 0 || x === 4 || y === 4;
        const centre = x === 2 && y === 2;
        const white = border || centre;
        rgba.set(white ? [255, 255, 255, 255] : [200, 0, 0, 255], i);
      }
    }
    rgba.set([235, 235, 235, 255], 0); // a corner exactly at the near-white limit
    rgba.set([234, 255, 255, 255], 4 * 4); // the other top corner just below it
    return new Uint8Array(UPNG.encode([rgba.buffer], 5, 5, 0));
  }

  const alphaAt = (bytes: Uint8Array, x: number, y: number) => {
    const image = UPNG.decode(bytes.slice().buffer);
    return new Uint8Array(UPNG.toRGBA8(image)[0])[(y * 5 + x) * 4 + 3];
  };

  it('clears white connected to the border and keeps enclosed white and colour', async () => {
    const out = await clearWhiteBackground(flagLike());
    expect(alphaAt(out, 1, 0)).toBe(0); // border white
    expect(alphaAt(out, 0, 0)).toBe(0); // (235, 235, 235) counts as near-white
    expect(alphaAt(out, 4, 0)).toBe(255); // (234, 255, 255) does not
    expect(alphaAt(out, 2, 2)).toBe(255); // white enclosed by red stays
    expect(alphaAt(out, 1, 1)).toBe(255); // red stays
  });

  it('returns the input when it is not a picture', async () => {
    const junk = new Uint8Array([1, 2, 3, 4]);
    expect(await clearWhiteBackground(junk)).toBe(junk);
  });

  it('is applied to white-field groups only', async () => {
    const flag = flagLike();
    fakeHost(async () => new Response(flag.slice()));
    const fromFlags = await fetchImage('http://host/paxolune/flashcard/country-flags/flag-jp.png?v=1');
    const fromFruit = await fetchImage('http://host/paxolune/flashcard/fruits/apple.png');
    expect(alphaAt(fromFlags!, 1, 0)).toBe(0);
    expect(fromFruit).toEqual(flag);
  });
});
