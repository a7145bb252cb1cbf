import { pickCountTopic, type TopicTheme } from '../../../catalogue/countPools';
import { pagedPoolWindow } from '../../../kit/pagedPool';
import { effectiveSeed, seededRandom, shuffleList } from '../../../kit/random';
import { readGridParams } from './gridParams';
import { apartLooks } from '../../../catalogue/lookAlikes';

export interface GridCell {
  number: number;
  slug: string | null;
}

export interface NumberGridPage {
  theme: TopicTheme;
  /** 25 cells in row order from the top left. */
  cells: GridCell[];
  /** The picture cells sorted by number: the legend under the grid. */
  indexItems: { slug: string; number: number }[];
}

const CELL_INDICES = Array.from({ length: 25 }, (_, i) => i);

/** Page p: its topic, which cells show a picture, and the legend. */
export function numberGridLayout(raw: unknown, page: number): NumberGridPage {
  const params = readGridParams(raw);
  const t = effectiveSeed(params.seed) * 7919 + page * 131;
  const theme = pickCountTopic(t * 37 + page * 101, params.topic);
  // The window never repeats a picture within one page while the pool has others; two pictures a
  // child would take for one another would give one picture two numbers.
  const pictures = apartLooks(pagedPoolWindow(theme.pool, params.iconCount, page, t), theme.pool);
  const pictureCells = shuffleList(CELL_INDICES, seededRandom(t)).slice(0, params.iconCount);
  const cells: GridCell[] = CELL_INDICES.map((i) => ({ number: params.numberStart + i, slug: null }));
  pictureCells.forEach((cell, k) => {
    cells[cell].slug = pictures[k] ?? null;
  });
  const indexItems = cells
    .filter((cell): cell is { number: number; slug: string } => cell.slug !== null)
    .map((cell) => ({ slug: cell.slug, number: cell.number }));
  return { theme, cells, indexItems };
}
