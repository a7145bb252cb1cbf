import { PDFDocument, type PDFPage } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { drawAnswerEllipse, drawAnswerRect, drawAnswerSlash, drawDotPattern, dotPatternPlaces } from './drillMarks';

type Call = { kind: string; options: Record<string, unknown> };

/** A page that records what is drawn on it. */
function recordingPage(): { page: PDFPage; calls: Call[] } {
  const calls: Call[] = [];
  const record = (kind: string) => (options: Record<string, unknown>) => calls.push({ kind, options });
  const page = { drawCircle: record('circle'), drawEllipse: record('ellipse'), drawRectangle: record('rect'), drawLine: record('line') };
  return { page: page as unknown as PDFPage, calls };
}

describe('drawDotPattern', () => {
  it('lays 12 dots of radius 2.8 in 4 rows of 3 columns, filled from the bottom', () => {
    const { page, calls } = recordingPage();
    drawDotPattern(page, 12, 100, 200, 40);
    expect(calls).toHaveLength(12);
    expect(calls.every((call) => call.kind === 'circle' && call.options.size === 0.07 * 40)).toBe(true);
    const xs = new Set(calls.map((call) => (call.options.x as number).toFixed(3)));
    const ys = [...new Set(calls.map((call) => (call.options.y as number).toFixed(3)))];
    expect(xs.size).toBe(3);
    expect(ys).toHaveLength(4);
    // First dot: column 0 of the bottom row, at (1/4, 1/5) of the box.
    expect(calls[0].options.x).toBeCloseTo(80 + 40 / 4);
    expect(calls[0].options.y).toBeCloseTo(180 + 40 / 5);
  });

  it('draws nothing for 0 and keeps dots at least 2 points wide in a small box', () => {
    const none = recordingPage();
    drawDotPattern(none.page, 0, 10, 10, 40);
    expect(none.calls).toHaveLength(0);
    const small = recordingPage();
    drawDotPattern(small.page, 5, 10, 10, 20);
    expect(small.calls.map((call) => call.options.size)).toEqual([2, 2, 2, 2, 2]);
  });

  it('uses the dice faces up to nine and a short top row beyond', () => {
    expect(dotPatternPlaces(1)).toEqual([[0.5, 0.5]]);
    expect(dotPatternPlaces(3)).toEqual([[0.25, 0.75], [0.5, 0.5], [0.75, 0.25]]);
    expect(dotPatternPlaces(9)).toHaveLength(9);
    expect(dotPatternPlaces(9)[4]).toEqual([0.5, 0.5]);
    for (let n = 1; n <= 30; n++) {
      const places = dotPatternPlaces(n);
      expect(places).toHaveLength(n);
      expect(new Set(places.map(([u, v]) => `${u},${v}`)).size).toBe(n);
      for (const [u, v] of places) expect(u > 0 && u < 1 && v > 0 && v < 1).toBe(true);
    }
    // 10 dots: 4 rows of 3, the last row holding one.
    expect(dotPatternPlaces(10)[9]).toEqual([0.25, 0.8]);
    for (const bad of [-1, Number.NaN, Infinity]) expect(dotPatternPlaces(bad)).toEqual([]);
  });
});

describe('answer marks', () => {
  it('draws an unfilled red ring, box and backslash with their default widths', () => {
    const { page, calls } = recordingPage();
    drawAnswerEllipse(page, 50, 60, 10, 8);
    drawAnswerRect(page, 1, 2, 30, 40);
    drawAnswerSlash(page, 100, 100, 5);
    expect(calls.map((call) => call.kind)).toEqual(['ellipse', 'rect', 'line']);
    expect(calls[0].options).toMatchObject({ x: 50, y: 60, xScale: 10, yScale: 8, borderWidth: 1.6 });
    expect(calls[1].options).toMatchObject({ x: 1, y: 2, width: 30, height: 40, borderWidth: 1.6 });
    expect(calls[2].options).toMatchObject({ start: { x: 95, y: 105 }, end: { x: 105, y: 95 }, thickness: 1.4 });
    for (const call of calls.slice(0, 2)) expect(call.options.color).toBeUndefined();
    const red = calls[0].options.borderColor as { red: number; green: number; blue: number };
    expect([red.red, red.green, red.blue]).toEqual([0.86, 0.15, 0.15]);
  });

  it('draws onto a real page without error', async () => {
    const doc = await PDFDocument.create();
    const page = doc.addPage([595, 842]);
    drawDotPattern(page, 7, 100, 100, 50);
    drawAnswerSlash(page, 10, 10, 4, 2);
    expect((await doc.save()).length).toBeGreaterThan(0);
  });
});
