import fontkit from '@pdf-lib/fontkit';
import { PDFDocument, PDFFont, StandardFonts } from 'pdf-lib';
import { kitEnvironment } from './environment';
import { markIncompleteSheet, missingPictures } from './incompleteSheets';
import { rememberLayouts } from './layoutMemo';
import { nameEachResourceOnce } from './pageResourceNames';

// Every sheet's pages come through here for their fonts.
nameEachResourceOnce();

// The CJK font is fetched once for the life of the page and parsed once: a sheet regenerated on
// every parameter change must not pay 100 ms of parsing each time.

type FontSlot = { state: 'unloaded' } | { state: 'loaded'; bytes: Uint8Array } | { state: 'missing' };
let fontSlot: FontSlot = { state: 'unloaded' };
let pendingLoad: Promise<Uint8Array | null> | null = null;

/** Whether bytes start like a TrueType or OpenType font (an HTML error page served in its place does not). */
export function hasFontSignature(bytes: Uint8Array): boolean {
  if (bytes.length < 12) return false;
  const tag = String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]);
  return (bytes[0] === 0 && bytes[1] === 1 && bytes[2] === 0 && bytes[3] === 0) || tag === 'true' || tag === 'OTTO';
}

/** The CJK font bytes, or null when the font cannot be had; never requested twice per page life. */
export function loadCjkFont(): Promise<Uint8Array | null> {
  if (fontSlot.state === 'loaded') return Promise.resolve(fontSlot.bytes);
  if (fontSlot.state === 'missing') return Promise.resolve(null);
  // Sheets generated at the same moment (a topic's bulk export) share the one request.
  pendingLoad ??= fetchFont().finally(() => {
    pendingLoad = null;
  });
  return pendingLoad;
}

async function fetchFont(): Promise<Uint8Array | null> {
  const path = kitEnvironment.fontUrl;
  console.info('[font] loading CJK font from', path);
  try {
    const response = await kitEnvironment.fetch(path);
    if (!response.ok) {
      console.warn('[font] CJK font not found at', path, 'status=', response.status);
      fontSlot = { state: 'missing' };
      return null;
    }
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (!hasFontSignature(bytes)) {
      console.warn('[font] CJK font rejected: not a TrueType/OpenType file at', path, 'size=', bytes.length);
      fontSlot = { state: 'missing' };
      return null;
    }
    console.info('[font] CJK font loaded, size=', bytes.length);
    fontSlot = { state: 'loaded', bytes };
    return bytes;
  } catch (error) {
    console.warn('[font] CJK font load failed', error);
    fontSlot = { state: 'missing' };
    return null;
  }
}

/** Forget the font slot (tests only; the page never retries). */
export function resetCjkFontForTests(): void {
  fontSlot = { state: 'unloaded' };
  pendingLoad = null;
}

// --- one parse per font for the life of the page -------------------------------------------

type FontkitFont = ReturnType<typeof fontkit.create>;
const parsedFonts = new WeakMap<Uint8Array, FontkitFont>();

/** The font engine handed to every document: fontkit, with parses (and shaped texts) remembered per font buffer. */
export const sheetFontkit = {
  create(data: Uint8Array, postscriptName?: string): FontkitFont {
    const known = parsedFonts.get(data);
    if (known) return known;
    const font = rememberLayouts(fontkit.create(data, postscriptName));
    parsedFonts.set(data, font);
    return font;
  },
};

function parsedFont(bytes: Uint8Array): FontkitFont {
  return sheetFontkit.create(bytes);
}

// --- the fonts of one document --------------------------------------------------------------

/** Subset tag so that PDF readers see (and report) the CJK font as a subset. */
const CJK_SUBSET_NAME = 'PXLNKA+LXGWWenKai-Regular';

export interface SheetFonts {
  /** CJK font when loaded, else Helvetica: frame texts, instructions, stamp. */
  text: PDFFont;
  /** CJK font when loaded, else Helvetica-Bold: titles. */
  title: PDFFont;
  helvetica: PDFFont;
  helveticaBold: PDFFont;
  cjk: PDFFont | null;
  hasCjk: boolean;
}

/** Registers the font engine and embeds Helvetica, Helvetica-Bold and (when loaded) the CJK subset. */
export async function embedSheetFonts(doc: PDFDocument, cjkBytes: Uint8Array | null): Promise<SheetFonts> {
  doc.registerFontkit(sheetFontkit);
  const helvetica = await doc.embedFont(StandardFonts.Helvetica);
  const helveticaBold = await doc.embedFont(StandardFonts.HelveticaBold);
  let cjk: PDFFont | null = null;
  if (cjkBytes) {
    cjk = await doc.embedFont(cjkBytes, { subset: true, customName: CJK_SUBSET_NAME });
    cjkFonts.set(cjk, parsedFont(cjkBytes));
  }
  return { text: cjk ?? helvetica, title: cjk ?? helveticaBold, helvetica, helveticaBold, cjk, hasCjk: cjk !== null };
}

// --- text every font can draw ---------------------------------------------------------------

const cjkFonts = new WeakMap<PDFFont, FontkitFont>();

/** Characters the PDF standard fonts (WinAnsi) can encode beyond Latin-1. */
const WIN_ANSI_EXTRA = new Set(
  '€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ'.split('').map((c) => c.codePointAt(0)!),
);

/** Plain stand-ins where a symbol has an obvious Latin form. */
const LATIN_STAND_INS: Record<string, string> = {
  '→': '->',
  '←': '<-',
  '×': 'x',
  '÷': '/',
  '－': '-',
  '＋': '+',
  '＝': '=',
  '，': ', ',
  '。': '. ',
  '：': ': ',
  '（': '(',
  '）': ')',
  '·': '·',
  '　': ' ',
};

function winAnsiEncodable(cp: number): boolean {
  return (cp >= 0x20 && cp <= 0x7e) || (cp >= 0xa0 && cp <= 0xff) || WIN_ANSI_EXTRA.has(cp);
}

/**
 * The text as this font can draw it. A standard font throws on anything outside WinAnsi, which
 * would fail the whole sheet, and a CJK font draws an empty box for a character it lacks: both
 * get the characters they can draw, obvious Latin stand-ins, and nothing else.
 */
export function drawableText(text: string, font: PDFFont): string {
  const cjk = cjkFonts.get(font);
  let out = '';
  for (const ch of text) {
    const cp = ch.codePointAt(0)!;
    if (cjk) {
      if (ch === '\n' || cjk.hasGlyphForCodePoint(cp)) out += ch;
      continue;
    }
    if (winAnsiEncodable(cp)) out += ch;
    else if (LATIN_STAND_INS[ch] !== undefined) out += LATIN_STAND_INS[ch];
    else {
      // A letter with a mark the set lacks (pinyin tones) keeps its base letter.
      const base = ch.normalize('NFD')[0];
      if (base !== ch && /[A-Za-z]/.test(base)) out += base;
    }
  }
  return out;
}

/** Whether a font can draw Chinese (measuring 中 gives a width). */
export function canDrawCjk(font: PDFFont): boolean {
  const cjk = cjkFonts.get(font);
  if (!cjk || !cjk.hasGlyphForCodePoint(0x4e2d)) return false;
  try {
    return font.widthOfTextAtSize('中', 12) > 0;
  } catch {
    return false;
  }
}

/**
 * The finished bytes of a sheet. The writer would otherwise pause for a timer tick every 50
 * objects, which in a browser page adds several milliseconds per pause to every preview.
 */
export async function saveSheet(doc: PDFDocument): Promise<Uint8Array> {
  const bytes = await doc.save({ objectsPerTick: Number.POSITIVE_INFINITY });
  const missing = missingPictures(doc);
  if (missing.length === 0) return bytes;
  console.warn(`[sheet] incomplete missing=${missing.join(',')}`);
  return markIncompleteSheet(bytes);
}
