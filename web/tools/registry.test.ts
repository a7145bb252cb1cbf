import { describe, expect, it } from 'vitest';
import { findGenerator, generatorRegistry, hasGenerator, normalizeParams } from '.';

describe('generator registry', () => {
  it('finds a registered generator by its exact code', () => {
    const arithmetic = findGenerator('arithmetic');
    expect(arithmetic?.code).toBe('arithmetic');
    expect(arithmetic?.title).toBe('口算练习');
    expect(arithmetic?.answerKey).toBe('withAnswer');
    expect(hasGenerator('arithmetic')).toBe(true);
  });

  it.each(['', 'Arithmetic', 'arithmetic ', 'toString', 'constructor', '__proto__', 'hasOwnProperty', 'no-such-sheet'])(
    'has no entry for %j',
    (code) => {
      expect(findGenerator(code)).toBeNull();
      expect(hasGenerator(code)).toBe(false);
    },
  );

  it('answers null for codes that are not text', () => {
    for (const code of [undefined, null, 1, {}]) expect(findGenerator(code)).toBeNull();
  });

  it('holds each record under its own code, once', () => {
    const codes = [...generatorRegistry.keys()];
    expect(new Set(codes).size).toBe(codes.length);
    for (const [code, generator] of generatorRegistry) {
      expect(generator.code).toBe(code);
      expect(code).toMatch(/^[a-z0-9]+(-[a-z0-9]+)*$/);
      expect(generator.getPageCount(generator.defaultParams as never)).toBeGreaterThanOrEqual(1);
      expect(Object.isFrozen(generator)).toBe(true);
      // Callers copy the defaults; nothing, not even a list inside them, can be changed in place.
      expect(Object.isFrozen(generator.defaultParams)).toBe(true);
      for (const value of Object.values(generator.defaultParams)) if (Array.isArray(value)) expect(Object.isFrozen(value)).toBe(true);
    }
  });

  it('brings saved parameters into range for a known code only', () => {
    expect(normalizeParams('arithmetic', { pages: 1e6, perPage: 'x', seed: 77 })).toMatchObject({
      pages: 20,
      perPage: 20,
      seed: 77,
    });
    expect(normalizeParams('nope', {})).toBeNull();
  });
});

describe('the stand-in catalogue', () => {
  it('marks exactly the registered generators available, and knows a template for each', async () => {
    const { readFileSync } = await import('node:fs');
    const { resolve } = await import('node:path');
    const catalogue = JSON.parse(readFileSync(resolve(import.meta.dirname, '../../service/data/catalogue.json'), 'utf8')) as {
      available: string[];
      templates: { code: string }[];
    };
    expect([...catalogue.available].sort()).toEqual([...generatorRegistry.keys()].sort());
    const templateCodes = new Set(catalogue.templates.map((template) => template.code));
    for (const code of generatorRegistry.keys()) expect(templateCodes.has(code), code).toBe(true);
  });
});
