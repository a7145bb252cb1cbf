// Line art of the coloring pages in unit coordinates (origin at the drawing's centre, y up, the
// drawing within about −1..1). Every shape is an outline; overlapping closed shapes make the
// regions a child fills in. Builders draw no random numbers.

export type ColoringOp =
  | { kind: 'circle'; x: number; y: number; r: number }
  | { kind: 'line'; x1: number; y1: number; x2: number; y2: number }
  | { kind: 'ellipse'; x: number; y: number; rx: number; ry: number }
  | { kind: 'polygon'; points: Array<[number, number]> };

export const circle = (x: number, y: number, r: number): ColoringOp => ({ kind: 'circle', x, y, r });
export const line = (x1: number, y1: number, x2: number, y2: number): ColoringOp => ({ kind: 'line', x1, y1, x2, y2 });
export const ellipse = (x: number, y: number, rx: number, ry: number): ColoringOp => ({ kind: 'ellipse', x, y, rx, ry });
export const polygon = (...points: Array<[number, number]>): ColoringOp => ({ kind: 'polygon', points });
const rect = (x0: number, y0: number, x1: number, y1: number): ColoringOp => polygon([x0, y0], [x1, y0], [x1, y1], [x0, y1]);

/** The n points at angles phase + 2πk/n on radius r around (cx, cy). */
export function ringPoints(n: number, r: number, phase = 0, cx = 0, cy = 0): Array<[number, number]> {
  return Array.from({ length: n }, (_, k) => {
    const a = phase + (2 * Math.PI * k) / n;
    return [cx + r * Math.cos(a), cy + r * Math.sin(a)] as [number, number];
  });
}

/** segments + 1 points on an arc, joined by lines. */
export function arcPolyline(cx: number, cy: number, r: number, a0: number, a1: number, segments = 14): ColoringOp[] {
  const points = Array.from({ length: segments + 1 }, (_, k) => {
    const a = a0 + ((a1 - a0) * k) / segments;
    return [cx + r * Math.cos(a), cy + r * Math.sin(a)] as [number, number];
  });
  return polyline(points);
}

function polyline(points: Array<[number, number]>): ColoringOp[] {
  const ops: ColoringOp[] = [];
  for (let k = 0; k + 1 < points.length; k++) ops.push(line(points[k][0], points[k][1], points[k + 1][0], points[k + 1][1]));
  return ops;
}

/** A wavy strand from (x, y0) up to y1 (seaweed, smoke). */
function wave(x: number, y0: number, y1: number, amplitude: number, turns: number): ColoringOp[] {
  const steps = 12;
  return polyline(
    Array.from({ length: steps + 1 }, (_, k) => {
      const t = k / steps;
      return [x + amplitude * Math.sin(t * turns * 2 * Math.PI), y0 + (y1 - y0) * t] as [number, number];
    }),
  );
}

/** A flying bird: two short strokes meeting in a point. */
function bird(x: number, y: number, f: number): ColoringOp[] {
  return [line(x - 0.07 * f, y + 0.03 * f, x, y), line(x, y, x + 0.07 * f, y + 0.03 * f)];
}

/** Three blades of grass standing on (x, y). */
function grassTuft(x: number, y: number, f = 1): ColoringOp[] {
  return [line(x, y, x - 0.04 * f, y + 0.07 * f), line(x, y, x, y + 0.09 * f), line(x, y, x + 0.04 * f, y + 0.07 * f)];
}

// --- decorations ---------------------------------------------------------------------------

export function smallFlower(x: number, y: number, f: number): ColoringOp[] {
  const petals = Array.from({ length: 6 }, (_, a) => {
    const angle = (2 * Math.PI * a) / 6;
    return ellipse(x + 0.09 * f * Math.cos(angle), y + 0.09 * f * Math.sin(angle), 0.045 * f, 0.085 * f);
  });
  return [
    ...petals,
    circle(x, y, 0.055 * f),
    line(x, y - 0.08 * f, x, y - 0.42 * f),
    polygon([x, y - 0.25 * f], [x - 0.14 * f, y - 0.29 * f], [x - 0.24 * f, y - 0.38 * f], [x - 0.08 * f, y - 0.37 * f]),
  ];
}

export function cloud(x: number, y: number, f: number): ColoringOp[] {
  return [
    circle(x - 0.13 * f, y, 0.1 * f),
    circle(x, y + 0.05 * f, 0.14 * f),
    circle(x + 0.14 * f, y, 0.1 * f),
    line(x - 0.23 * f, y - 0.09 * f, x + 0.24 * f, y - 0.09 * f),
  ];
}

export function shell(x: number, y: number, f: number): ColoringOp[] {
  const r = 0.28 * f;
  const a0 = 0.08 * Math.PI;
  const a1 = 0.92 * Math.PI;
  const ribs = Array.from({ length: 5 }, (_, k) => {
    const a = a0 + ((a1 - a0) * (k + 1)) / 6;
    return line(x, y, x + r * Math.cos(a), y + r * Math.sin(a));
  });
  return [...arcPolyline(x, y, r, a0, a1, 16), line(x + r * Math.cos(a1), y + r * Math.sin(a1), x + r * Math.cos(a0), y + r * Math.sin(a0)), ...ribs];
}

export function starfish(x: number, y: number, f: number): ColoringOp[] {
  const points = Array.from({ length: 10 }, (_, k) => {
    const a = Math.PI / 2 + (k * Math.PI) / 5;
    const r = (k % 2 === 0 ? 0.22 : 0.1) * f;
    return [x + r * Math.cos(a), y + r * Math.sin(a)] as [number, number];
  });
  return [polygon(...points), ...ringPoints(5, 0.12 * f, Math.PI / 2, x, y).map(([px, py]) => circle(px, py, 0.018 * f))];
}

export function cupcake(x: number, y: number, f: number): ColoringOp[] {
  return [
    polygon([x - 0.17 * f, y - 0.04 * f], [x + 0.17 * f, y - 0.04 * f], [x + 0.12 * f, y - 0.3 * f], [x - 0.12 * f, y - 0.3 * f]),
    line(x - 0.07 * f, y - 0.04 * f, x - 0.05 * f, y - 0.3 * f),
    line(x, y - 0.04 * f, x, y - 0.3 * f),
    line(x + 0.07 * f, y - 0.04 * f, x + 0.05 * f, y - 0.3 * f),
    circle(x - 0.09 * f, y + 0.03 * f, 0.08 * f),
    circle(x + 0.09 * f, y + 0.03 * f, 0.08 * f),
    circle(x, y + 0.1 * f, 0.09 * f),
    circle(x, y + 0.23 * f, 0.04 * f),
  ];
}

export function kite(x: number, y: number, f: number): ColoringOp[] {
  const top: [number, number] = [x, y + 0.25 * f];
  const bottom: [number, number] = [x, y - 0.3 * f];
  const tail = arcPolyline(x + 0.16 * f, y - 0.3 * f, 0.16 * f, Math.PI, 1.9 * Math.PI, 8);
  const bows = [0.35, 0.6, 0.85].map((t) => {
    const a = Math.PI + 0.9 * Math.PI * t;
    const bx = x + 0.16 * f + 0.16 * f * Math.cos(a);
    const by = y - 0.3 * f + 0.16 * f * Math.sin(a);
    return polygon([bx - 0.04 * f, by + 0.025 * f], [bx + 0.04 * f, by - 0.025 * f], [bx + 0.04 * f, by + 0.025 * f], [bx - 0.04 * f, by - 0.025 * f]);
  });
  return [
    polygon(top, [x + 0.17 * f, y], bottom, [x - 0.17 * f, y]),
    line(top[0], top[1], bottom[0], bottom[1]),
    line(x - 0.17 * f, y, x + 0.17 * f, y),
    ...tail,
    ...bows,
  ];
}

export function planet(x: number, y: number, f: number): ColoringOp[] {
  return [circle(x, y, 0.16 * f), ellipse(x, y, 0.3 * f, 0.07 * f), circle(x - 0.05 * f, y + 0.07 * f, 0.03 * f), circle(x + 0.06 * f, y - 0.09 * f, 0.02 * f)];
}

/** A five-pointed star of outer radius R. */
export function smallStar(x: number, y: number, R: number): ColoringOp[] {
  const points = Array.from({ length: 10 }, (_, k) => {
    const a = -Math.PI / 2 + (k * Math.PI) / 5;
    const r = k % 2 === 0 ? R : 0.42 * R;
    return [x + r * Math.cos(a), y + r * Math.sin(a)] as [number, number];
  });
  return [polygon(...points)];
}

/** A crescent moon: the outer arc and an inner arc shifted toward the light side. */
export function crescent(x: number, y: number, r: number): ColoringOp[] {
  const outer = Array.from({ length: 15 }, (_, k) => {
    const a = Math.PI / 2 + (Math.PI * k) / 14;
    return [x + r * Math.cos(a), y + r * Math.sin(a)] as [number, number];
  });
  const inner = Array.from({ length: 13 }, (_, k) => {
    const a = 1.5 * Math.PI - (Math.PI * (k + 1)) / 14;
    return [x - 0.35 * r + 0.8 * r * Math.cos(a), y + 0.96 * r * Math.sin(a)] as [number, number];
  });
  return [polygon(...outer, ...inner)];
}

// --- base motifs ---------------------------------------------------------------------------

export function flowerMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [];
  for (let c = 0; c < 6; c++) {
    const u = Math.PI / 2 + (2 * Math.PI * c) / 6;
    ops.push(
      polygon(
        [0.13 * Math.cos(u), 0.3 + 0.13 * Math.sin(u)],
        [0.4 * Math.cos(u + Math.PI / 6), 0.3 + 0.4 * Math.sin(u + Math.PI / 6)],
        [0.65 * Math.cos(u), 0.3 + 0.65 * Math.sin(u)],
        [0.4 * Math.cos(u - Math.PI / 6), 0.3 + 0.4 * Math.sin(u - Math.PI / 6)],
      ),
    );
  }
  ops.push(circle(0, 0.3, 0.13), circle(0, 0.3, 0.0715));
  for (const [x, y] of ringPoints(6, 0.091, 0, 0, 0.3)) ops.push(circle(x, y, 0.025));
  ops.push(line(-0.025, 0.17, -0.025, -0.95), line(0.025, 0.17, 0.025, -0.95));
  ops.push(polygon([-0.025, -0.45], [-0.18, -0.42], [-0.4, -0.55], [-0.18, -0.62], [-0.025, -0.55]));
  ops.push(polygon([0.025, -0.65], [0.18, -0.6], [0.4, -0.74], [0.18, -0.82], [0.025, -0.75]));
  return ops;
}

export function butterflyMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [ellipse(0, 0, 0.06, 0.55), circle(0, 0.62, 0.1), line(-0.04, 0.7, -0.2, 0.92), line(0.04, 0.7, 0.2, 0.92), circle(-0.2, 0.92, 0.04), circle(0.2, 0.92, 0.04)];
  for (const t of [-1, 1]) {
    ops.push(polygon([0.05 * t, 0.32], [0.35 * t, 0.55], [0.7 * t, 0.45], [0.78 * t, 0.15], [0.65 * t, -0.05], [0.25 * t, 0.1]));
    ops.push(circle(0.45 * t, 0.3, 0.08), circle(0.55 * t, 0.15, 0.04), circle(0.35 * t, 0.4, 0.04));
    ops.push(polygon([0.05 * t, 0], [0.3 * t, -0.15], [0.5 * t, -0.45], [0.35 * t, -0.6], [0.15 * t, -0.4]));
    ops.push(circle(0.32 * t, -0.32, 0.06));
  }
  for (const y of [0.4, 0.2, 0, -0.2]) ops.push(line(-0.05, y, 0.05, y));
  return ops;
}

export function fishMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [
    ellipse(-0.05, 0.1, 0.55, 0.33),
    polygon([0.45, 0.1], [0.82, 0.38], [0.72, 0.1], [0.82, -0.18]),
    polygon([-0.15, 0.41], [0.05, 0.6], [0.22, 0.38]),
    polygon([-0.05, -0.21], [0.08, -0.38], [0.18, -0.19]),
    circle(-0.38, 0.17, 0.075),
    circle(-0.38, 0.17, 0.03),
    line(-0.6, 0.03, -0.5, 0.05),
    ...arcPolyline(-0.45, 0.1, 0.24, -0.6, 0.6, 8),
  ];
  // Scale dots in three staggered rows, kept inside the body.
  for (const [row, y] of [0.22, 0.1, -0.02].entries()) {
    for (let x = -0.1 + (row % 2) * 0.06; x <= 0.36; x += 0.12) {
      if (((x + 0.05) / 0.55) ** 2 + ((y - 0.1) / 0.33) ** 2 < 0.7) ops.push(circle(x, y, 0.025));
    }
  }
  ops.push(circle(-0.72, 0.35, 0.04), circle(-0.8, 0.5, 0.05), circle(-0.72, 0.68, 0.06));
  ops.push(...wave(-0.55, -0.95, -0.4, 0.05, 1.5), ...wave(0.5, -0.95, -0.5, 0.05, 1.5));
  return ops;
}

export function owlMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [ellipse(0, -0.05, 0.45, 0.6)];
  for (const t of [-1, 1]) {
    ops.push(polygon([0.34 * t, 0.34], [0.42 * t, 0.7], [0.14 * t, 0.5]));
    ops.push(circle(0.18 * t, 0.22, 0.16), circle(0.18 * t, 0.22, 0.1), circle(0.18 * t, 0.22, 0.04));
    ops.push(polygon([0.43 * t, 0.08], [0.62 * t, -0.25], [0.38 * t, -0.45]));
    ops.push(line(0.15 * t, -0.64, 0.11 * t, -0.74), line(0.15 * t, -0.64, 0.15 * t, -0.75), line(0.15 * t, -0.64, 0.19 * t, -0.74));
  }
  ops.push(polygon([-0.06, 0.1], [0.06, 0.1], [0, -0.05]));
  for (const y of [-0.15, -0.28, -0.41]) ops.push(line(-0.12, y, 0, y - 0.07), line(0, y - 0.07, 0.12, y));
  ops.push(line(-0.9, -0.72, 0.9, -0.72));
  return ops;
}

/** A sun of radius r with twelve triangular rays and a smiling face. */
function sunWithFace(x: number, y: number, r: number): ColoringOp[] {
  const ops: ColoringOp[] = [circle(x, y, r)];
  for (let k = 0; k < 12; k++) {
    const a = (2 * Math.PI * k) / 12;
    ops.push(
      polygon(
        [x + 1.15 * r * Math.cos(a - 0.13), y + 1.15 * r * Math.sin(a - 0.13)],
        [x + 1.7 * r * Math.cos(a), y + 1.7 * r * Math.sin(a)],
        [x + 1.15 * r * Math.cos(a + 0.13), y + 1.15 * r * Math.sin(a + 0.13)],
      ),
    );
  }
  ops.push(circle(x - 0.35 * r, y + 0.2 * r, 0.1 * r), circle(x + 0.35 * r, y + 0.2 * r, 0.1 * r));
  ops.push(...arcPolyline(x, y + 0.05 * r, 0.45 * r, 1.2 * Math.PI, 1.8 * Math.PI, 8));
  return ops;
}

export function sunSceneMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [...sunWithFace(0, 0.3, 0.26), ...cloud(-0.6, 0.62, 0.65), ...cloud(0.62, 0.5, 0.55)];
  ops.push(...bird(-0.55, 0.2, 1), ...bird(-0.38, 0.3, 0.8), ...bird(0.45, 0.15, 0.9), ...bird(0.62, 0.25, 0.7));
  ops.push(line(-0.95, -0.6, 0.95, -0.6));
  for (let k = 0; k < 8; k++) ops.push(...grassTuft(-0.84 + k * 0.24, -0.6));
  return ops;
}

export function treeMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [
    polygon([-0.12, -0.72], [0.12, -0.72], [0.08, -0.05], [-0.08, -0.05]),
    line(-0.04, -0.6, -0.03, -0.4),
    line(0.04, -0.35, 0.05, -0.18),
    ellipse(0.02, -0.5, 0.03, 0.045),
  ];
  for (const [x, y, r] of [[0, 0.3, 0.3], [-0.3, 0.15, 0.22], [0.3, 0.15, 0.22], [-0.22, 0.5, 0.2], [0.22, 0.5, 0.2], [0, 0.64, 0.2], [0, 0.06, 0.18]] as const) {
    ops.push(circle(x, y, r));
  }
  for (const [x, y] of [[-0.35, 0.05], [-0.15, 0.25], [0.1, 0.42], [0.34, 0.12], [-0.3, 0.5], [0.22, 0.62], [0.14, 0.1], [-0.05, 0.58]] as const) {
    ops.push(circle(x, y, 0.045), line(x, y + 0.045, x + 0.02, y + 0.09));
  }
  ops.push(line(-0.9, -0.72, 0.9, -0.72));
  for (const x of [-0.7, -0.4, 0.4, 0.7]) ops.push(...grassTuft(x, -0.72));
  return ops;
}

export function cakeMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [rect(-0.6, -0.6, 0.6, -0.25), rect(-0.45, -0.25, 0.45, 0.05), rect(-0.3, 0.05, 0.3, 0.28)];
  for (const [x0, x1, y] of [[-0.6, 0.6, -0.25], [-0.45, 0.45, 0.05], [-0.3, 0.3, 0.28]] as const) {
    ops.push(line(x0, y - 0.07, x1, y - 0.07));
    for (let x = x0 + 0.1; x < x1 - 0.05; x += 0.15) ops.push(circle(x, y - 0.13, 0.025));
  }
  for (const x of [-0.18, 0, 0.18]) {
    ops.push(rect(x - 0.04, 0.28, x + 0.04, 0.5), line(x - 0.04, 0.35, x + 0.04, 0.4), line(x - 0.04, 0.43, x + 0.04, 0.48));
    ops.push(polygon([x, 0.52], [x + 0.04, 0.59], [x, 0.68], [x - 0.04, 0.59]));
  }
  ops.push(circle(0.1, 0.34, 0.04), line(0.1, 0.38, 0.13, 0.44));
  ops.push(ellipse(0, -0.63, 0.75, 0.06), line(-0.95, -0.75, 0.95, -0.75));
  return ops;
}

export function rocketMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [
    rect(-0.18, -0.45, 0.18, 0.3),
    polygon([-0.18, 0.3], [0, 0.72], [0.18, 0.3]),
    circle(0, 0.1, 0.1),
    circle(0, 0.1, 0.06),
    line(-0.18, -0.2, 0.18, -0.2),
    line(-0.18, -0.3, 0.18, -0.3),
    polygon([-0.18, -0.1], [-0.4, -0.5], [-0.18, -0.42]),
    polygon([0.18, -0.1], [0.4, -0.5], [0.18, -0.42]),
    polygon([-0.13, -0.45], [-0.07, -0.78], [0, -0.48]),
    polygon([0, -0.48], [0.07, -0.82], [0.13, -0.45]),
  ];
  for (const [x, y, r] of [[-0.7, 0.7, 0.06], [-0.5, 0.35, 0.04], [-0.75, -0.1, 0.05], [-0.55, -0.6, 0.04], [0.45, 0.2, 0.05], [0.72, -0.05, 0.04], [0.55, -0.5, 0.05], [0.8, -0.75, 0.04]] as const) {
    ops.push(...smallStar(x, y, r));
  }
  ops.push(...crescent(0.62, 0.62, 0.18));
  return ops;
}

export function balloonMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [ellipse(0, 0.3, 0.42, 0.5), ellipse(0, 0.3, 0.14, 0.5), ellipse(0, 0.3, 0.28, 0.5)];
  for (let k = 0; k <= 8; k++) {
    const a = 1.15 * Math.PI + (0.7 * Math.PI * k) / 8;
    ops.push(circle(0.42 * 0.86 * Math.cos(a), 0.3 + 0.5 * 0.86 * Math.sin(a), 0.018));
  }
  ops.push(rect(-0.13, -0.75, 0.13, -0.55), line(-0.13, -0.65, 0.13, -0.65));
  ops.push(line(-0.22, -0.13, -0.13, -0.55), line(0.22, -0.13, 0.13, -0.55), line(-0.06, -0.19, -0.05, -0.55), line(0.06, -0.19, 0.05, -0.55));
  ops.push(...cloud(-0.68, 0.72, 0.55), ...cloud(0.68, -0.35, 0.5), ...bird(0.6, 0.7, 1), ...bird(-0.62, -0.2, 0.8));
  return ops;
}

export function houseMotif(): ColoringOp[] {
  const ops: ColoringOp[] = [
    rect(-0.45, -0.6, 0.45, 0.05),
    polygon([-0.55, 0.05], [0, 0.5], [0.55, 0.05]),
    line(-0.4, 0.12, 0.4, 0.12),
    line(-0.27, 0.22, 0.27, 0.22),
    rect(0.22, 0.27, 0.34, 0.52),
    circle(0.3, 0.6, 0.04),
    circle(0.35, 0.69, 0.05),
    circle(0.42, 0.8, 0.06),
    rect(-0.1, -0.6, 0.12, -0.2),
    circle(0.07, -0.4, 0.02),
    rect(0.18, -0.32, 0.38, -0.1),
    line(0.28, -0.32, 0.28, -0.1),
    line(0.18, -0.21, 0.38, -0.21),
    rect(-0.79, -0.6, -0.71, -0.35),
    circle(-0.75, -0.22, 0.15),
    circle(0.72, 0.72, 0.1),
    polygon([-0.1, -0.6], [0.12, -0.6], [0.26, -0.95], [-0.24, -0.95]),
    line(-0.95, -0.6, -0.1, -0.6),
    line(0.12, -0.6, 0.95, -0.6),
  ];
  for (let k = 0; k < 8; k++) {
    const a = (2 * Math.PI * k) / 8;
    ops.push(line(0.72 + 0.14 * Math.cos(a), 0.72 + 0.14 * Math.sin(a), 0.72 + 0.21 * Math.cos(a), 0.72 + 0.21 * Math.sin(a)));
  }
  return ops;
}

/** A sun alone with twelve ray lines (the sky composition). */
export function sunWithRayLines(x: number, y: number, r: number): ColoringOp[] {
  const ops: ColoringOp[] = [circle(x, y, r)];
  for (let k = 0; k < 12; k++) {
    const a = (2 * Math.PI * k) / 12;
    ops.push(line(x + 1.2 * r * Math.cos(a), y + 1.2 * r * Math.sin(a), x + 1.6 * r * Math.cos(a), y + 1.6 * r * Math.sin(a)));
  }
  return ops;
}
