// Every text a sheet draws is shaped by the font engine twice (once to measure it, once to
// encode it), and a sheet regenerated on each parameter change shapes the same titles, footers
// and number pairs again: for the CJK font that shaping was a fifth of a sheet's time. The
// shaped run of a text depends on the font and the text alone, so it is remembered per font, for
// the most recent texts only.

/** The part of a font engine's font that shapes text. */
export interface ShapingFont<Run> {
  layout(text: string, ...rest: unknown[]): Run;
}

/** How many shaped texts a font keeps: far more than one sheet draws, and a few megabytes at most. */
export const REMEMBERED_LAYOUTS = 4000;

/**
 * Makes the font remember the runs it shapes with its default features. A call with features,
 * script or direction of its own is shaped afresh. Returns the same font.
 */
export function rememberLayouts<Run, Font extends ShapingFont<Run>>(font: Font, limit = REMEMBERED_LAYOUTS): Font {
  const shape = font.layout.bind(font);
  // A Map keeps insertion order: a text used again moves to the end, the first is the oldest.
  const runs = new Map<string, Run>();
  font.layout = (text: string, ...rest: unknown[]): Run => {
    if (rest.some((argument) => argument !== undefined)) return shape(text, ...rest);
    const known = runs.get(text);
    if (known !== undefined) {
      runs.delete(text);
      runs.set(text, known);
      return known;
    }
    const run = shape(text);
    runs.set(text, run);
    if (runs.size > limit) runs.delete(runs.keys().next().value as string);
    return run;
  };
  return font;
}
