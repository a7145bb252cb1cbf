import { pickCountTopic, type TopicTheme } from '../../../catalogue/countPools';
import { pagedPoolWindow } from '../../../kit/pagedPool';
import { effectiveSeed, randomInt, seededRandom } from '../../../kit/random';
import { readBondsParams } from './bondsParams';

export interface NumberBond {
  total: number;
  partLeft: number;
  partRight: number;
  /** The picture of the pictorial mode. */
  slug: string | null;
  /** Which numbers are printed: none in the pictorial mode, the whole and one part in the numeric one. */
  shown: { top: boolean; left: boolean; right: boolean };
}

export const bondModeTexts = { pictorial: '看图把数字填进框里', numeric: '把空缺的数字填进框里' } as const;

/** The bonds and the topic of page p. */
export function numberBondsLayout(raw: unknown, page: number): { items: NumberBond[]; theme: TopicTheme } {
  const params = readBondsParams(raw);
  const s = effectiveSeed(params.seed) * 7919;
  const random = seededRandom(s + page * 131);
  const theme = pickCountTopic(s * 37 + page * 101, params.topic);
  const pictures = pagedPoolWindow(theme.pool, params.itemsPerPage, page, s);
  const [low, high] = params.mode === 'numeric' && params.range === 20 ? [11, 20] : [3, 10];
  const items: NumberBond[] = [];
  for (let k = 0; k < params.itemsPerPage; k++) {
    const total = randomInt(random, low, high);
    const partLeft = randomInt(random, 1, total - 1);
    const partRight = total - partLeft;
    if (params.mode === 'pictorial') {
      items.push({ total, partLeft, partRight, slug: pictures[k] ?? null, shown: { top: false, left: false, right: false } });
      continue;
    }
    const showLeft = random() < 0.5;
    items.push({ total, partLeft, partRight, slug: null, shown: { top: true, left: showLeft, right: !showLeft } });
  }
  return { items, theme };
}
