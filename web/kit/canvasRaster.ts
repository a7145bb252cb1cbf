import type { Raster, RasterImage } from './raster';

// The web view's canvas behind the raster interface: an offscreen canvas where one exists, else a
// canvas element of the page.

type AnyCanvas = OffscreenCanvas | HTMLCanvasElement;
type AnyContext = OffscreenCanvasRenderingContext2D | CanvasRenderingContext2D;

function makeCanvas(width: number, height: number): { canvas: AnyCanvas; ctx: AnyContext } {
  let canvas: AnyCanvas;
  if (typeof OffscreenCanvas !== 'undefined') canvas = new OffscreenCanvas(width, height);
  else if (typeof document !== 'undefined') {
    canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
  } else throw new Error('no canvas');
  const ctx = canvas.getContext('2d') as AnyContext | null;
  if (!ctx) throw new Error('no 2d context');
  return { canvas, ctx };
}

async function canvasToPng(canvas: AnyCanvas): Promise<Uint8Array> {
  const blob =
    'convertToBlob' in canvas
      ? await canvas.convertToBlob({ type: 'image/png' })
      : await new Promise<Blob | null>((resolve) => (canvas as HTMLCanvasElement).toBlob(resolve, 'image/png'));
  if (!blob || blob.size === 0) throw new Error('toBlob null');
  return new Uint8Array(await blob.arrayBuffer());
}

function readPixels(ctx: AnyContext, width: number, height: number): RasterImage {
  const data = ctx.getImageData(0, 0, width, height).data;
  return { width, height, data: new Uint8ClampedArray(data) };
}

function putPixels(image: RasterImage): { canvas: AnyCanvas; ctx: AnyContext } {
  const made = makeCanvas(image.width, image.height);
  made.ctx.putImageData(new ImageData(new Uint8ClampedArray(image.data), image.width, image.height), 0, 0);
  return made;
}

function loadSvgImage(svg: string): Promise<{ image: HTMLImageElement; release: () => void }> {
  const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  const release = () => URL.revokeObjectURL(url);
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.crossOrigin = 'anonymous';
    image.onload = () => resolve({ image, release });
    image.onerror = () => {
      release();
      reject(new Error('img_onerror'));
    };
    image.src = url;
  });
}

export const canvasRaster: Raster = {
  async decodePng(bytes) {
    if (typeof createImageBitmap === 'undefined') throw new Error('no createImageBitmap');
    const bitmap = await createImageBitmap(new Blob([bytes.slice()], { type: 'image/png' }));
    try {
      const { ctx } = makeCanvas(bitmap.width, bitmap.height);
      ctx.drawImage(bitmap, 0, 0);
      return readPixels(ctx, bitmap.width, bitmap.height);
    } finally {
      bitmap.close();
    }
  },
  async encodePng(image) {
    return canvasToPng(putPixels(image).canvas);
  },
  async renderSvg(svg, width, height) {
    const { ctx } = makeCanvas(width, height);
    const { image, release } = await loadSvgImage(svg);
    try {
      ctx.drawImage(image, 0, 0, width, height);
    } finally {
      release();
    }
    return readPixels(ctx, width, height);
  },
  async resample(image, width, height) {
    const source = putPixels(image);
    const { ctx } = makeCanvas(width, height);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(source.canvas, 0, 0, width, height);
    return readPixels(ctx, width, height);
  },
};
