import type { GeneratorParams } from '../../kit/generator';

function parseObject(text: string): GeneratorParams | null {
  const value: unknown = JSON.parse(text);
  if (value === null || typeof value !== 'object' || Array.isArray(value)) {
    throw new Error('parameters are not an object');
  }
  return value as GeneratorParams;
}

/** The parameters saved with a history entry or a favourite, or null when there are none. */
export function parseParamsSnapshot(text: string | null | undefined): GeneratorParams | null {
  if (!text) return null;
  try {
    return parseObject(text);
  } catch (error) {
    console.warn('[templateMeta] parse_snapshot_failed', error);
    return null;
  }
}

/** The parameters a topic recommends for one of its items, or null when it recommends none. */
export function parseRecommendedParams(text: string | null | undefined): GeneratorParams | null {
  if (!text || text.trim() === '') return null;
  try {
    return parseObject(text);
  } catch (error) {
    console.warn('[topic] parse_recommended_params_failed', error);
    return null;
  }
}
