import * as upngModule from '@pdf-lib/upng';

// The PNG codec ships as CommonJS with its codec under `default`. Bundlers hand that over as the
// default import; Node's own loader hands over the whole exports object instead. Resolve both.
type Codec = Pick<typeof upngModule, 'decode' | 'encode' | 'toRGBA8'>;
type Shapes = Codec & { default?: Codec & { default?: Codec } };

function resolveCodec(module: Shapes): Codec {
  for (const candidate of [module, module.default, module.default?.default]) {
    if (candidate && typeof candidate.decode === 'function') return candidate;
  }
  throw new Error('PNG codec not found in @pdf-lib/upng');
}

export const UPNG: Codec = resolveCodec(upngModule as Shapes);
