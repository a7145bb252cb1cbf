import { describe, expect, it } from 'vitest';
import { flashcardImageUrl } from '../../../catalogue/pictureCatalogue';
import { findPoem, pickPoemTheme, poemDynasties, poemsOfDynasty, poemTable, poemThemes } from './poemTable';
import { poemTexts } from './poemTexts';

// Line counts and themes by table row, as the poster set was drawn for them.
const expected: Record<string, [lines: number, theme: string]> = {
  jiangnan: [7, 'landscape'], 'chang-ge-xing': [10, 'autumn-winter'], 'chi-le-ge': [7, 'landscape'], 'yong-e': [4, 'spring-bloom'],
  'feng-wind': [4, 'moon-night'], 'yong-liu': [4, 'moon-night'], 'hui-xiang-ou-shu': [4, 'default'],
  'liang-zhou-ci-wang-zhihuan': [4, 'spring-bloom'], 'deng-guan-que-lou': [4, 'landscape'], 'chun-xiao': [4, 'moon-night'],
  'liang-zhou-ci-wang-han': [4, 'moon-night'], 'chu-sai': [4, 'moon-night'], 'furong-lou-song-xinjian': [4, 'moon-night'],
  'lu-chai': [4, 'landscape'], 'song-yuan-er-shi-anxi': [4, 'spring-bloom'], 'jiuyue-jiuri-yi-shandong-xiongdi': [4, 'moon-night'],
  'jing-ye-si': [4, 'moon-night'], 'gu-lang-yue-xing': [4, 'moon-night'], 'wang-lushan-pubu': [4, 'moon-night'],
  'zeng-wang-lun': [4, 'spring-bloom'], 'huanghelou-song-menghaoran': [4, 'moon-night'], 'zaofa-baidicheng': [4, 'landscape'],
  'wang-tianmenshan': [4, 'landscape'], 'bie-dong-da': [4, 'autumn-winter'], 'jueju-liang-ge-huangli': [4, 'autumn-winter'],
  'chun-ye-xi-yu': [8, 'moon-night'], 'jueju-chiri-jiangshan-li': [4, 'spring-bloom'], 'jiangpan-dubu-xunhua': [4, 'spring-bloom'],
  'youzi-yin': [6, 'spring-bloom'], 'jiang-xue': [4, 'autumn-winter'], 'xun-yinzhe-bu-yu': [4, 'landscape'],
  'fengqiao-yebo': [4, 'moon-night'], 'yu-gezi': [5, 'spring-bloom'], 'sai-xia-qu': [4, 'moon-night'], 'wang-dongting': [4, 'moon-night'],
  'lang-tao-sha': [4, 'moon-night'], 'fude-guyuan-cao': [8, 'spring-bloom'], 'chi-shang': [4, 'pastoral'], 'yi-jiangnan': [5, 'spring-bloom'],
  'xiaoer-chuidiao': [4, 'pastoral'], 'min-nong-1': [4, 'spring-bloom'], 'min-nong-2': [4, 'pastoral'], 'chuzhou-xijian': [4, 'spring-bloom'],
  'zaochun-cheng-shuibu-zhangshiba': [4, 'spring-bloom'], 'shan-xing': [4, 'moon-night'], 'qing-ming': [4, 'spring-bloom'],
  'jiangnan-chun': [4, 'spring-bloom'], 'feng-bee': [4, 'spring-bloom'], 'chang-e': [4, 'moon-night'], 'jiangshang-yuzhe': [4, 'landscape'],
  'yuan-ri': [4, 'spring-bloom'], 'bochuan-guazhou': [4, 'moon-night'], 'shu-huyin-xiansheng-bi': [4, 'spring-bloom'],
  'liuyue-ershiqiri-wanghulou-zuishu': [4, 'moon-night'], 'yin-hushang-chuqing-houyu': [4, 'landscape'],
  'huichong-chunjiang-wanjing': [4, 'spring-bloom'], 'ti-xilin-bi': [4, 'landscape'], 'xiari-jueju': [4, 'landscape'], 'shi-er': [4, 'default'],
  'qiuye-jiangxiao-chu-limen': [4, 'moon-night'], 'sishi-tianyuan-zaxing': [4, 'moon-night'], 'xiao-chi': [4, 'default'],
  'xiao-chu-jingci-si-song-linzifang': [4, 'moon-night'], 'chun-ri': [4, 'spring-bloom'], 'ti-linan-di': [4, 'landscape'],
  'you-yuan-bu-zhi': [4, 'spring-bloom'], 'xiangcun-siyue': [4, 'moon-night'], 'mo-mei': [4, 'spring-bloom'], 'shihui-yin': [4, 'landscape'],
  'zhu-shi': [4, 'autumn-winter'], 'suo-jian': [4, 'default'], 'cun-ju': [4, 'moon-night'], 'jihai-zashi': [4, 'default'],
  'qibu-shi': [4, 'default'], 'guan-shu-you-gan': [4, 'default'],
};

// Songs and lyrics whose lines differ in length; every other poem has lines of 5 or of 7 characters.
const FREE_FORM = ['jiangnan', 'chi-le-ge', 'yong-e', 'yu-gezi', 'yi-jiangnan'];

describe('the poem table', () => {
  it('lists 75 poems in order, counted by dynasty and grade, with a text for each and no other', () => {
    expect(poemTable.map((poem) => poem.slug)).toEqual(Object.keys(expected));
    expect(Object.keys(poemTexts).sort()).toEqual(Object.keys(expected).sort());
    const byDynasty = Object.fromEntries(poemDynasties.map((d) => [d, poemsOfDynasty(d).length]));
    expect(byDynasty).toEqual({ 汉: 2, 南北朝: 1, 唐: 46, 宋: 19, 元: 1, 明: 1, 清: 4, 三国: 1 });
    const byGrade = [1, 2, 3, 4, 5, 6].map((g) => poemTable.filter((poem) => poem.grade === g).length);
    expect(byGrade).toEqual([11, 14, 14, 16, 8, 12]);
    expect(poemsOfDynasty('')).toHaveLength(75);
    expect(poemsOfDynasty('all')).toHaveLength(75);
    expect(poemTable.filter((poem) => poem.dynasty === '宋' && poem.grade === 1).map((poem) => poem.title)).toEqual(['小池']);
  });

  it('quotes the known texts as they stand', () => {
    expect(findPoem('jing-ye-si')?.lines).toEqual(['床前明月光，', '疑是地上霜。', '举头望明月，', '低头思故乡。']);
    expect(findPoem('min-nong-1')?.lines).toEqual(['春种一粒粟，', '秋收万颗子。', '四海无闲田，', '农夫犹饿死。']);
    // The question of 清明 is asked with a question mark, as school texts print it.
    expect(findPoem('qing-ming')?.lines).toEqual(['清明时节雨纷纷，', '路上行人欲断魂。', '借问酒家何处有？', '牧童遥指杏花村。']);
    expect(findPoem('jiangnan')?.lines.join('')).toBe('江南可采莲，莲叶何田田。鱼戏莲叶间，鱼戏莲叶东，鱼戏莲叶西，鱼戏莲叶南，鱼戏莲叶北。');
  });

  it('gives every poem its line count, regular line lengths and punctuated line ends', () => {
    for (const poem of poemTable) {
      const [lineCount] = expected[poem.slug];
      expect(poem.lines, poem.slug).toHaveLength(lineCount);
      for (const line of poem.lines) {
        expect(line, poem.slug).toMatch(/^[\u4e00-\u9fff，]+[，。？]$/);
      }
      expect(poem.lines.at(-1), poem.slug).toMatch(/[。？]$/);
      if (FREE_FORM.includes(poem.slug)) continue;
      const lengths = new Set(poem.lines.map((line) => [...line].length - 1));
      expect(lengths.size, poem.slug).toBe(1);
      expect([5, 7], poem.slug).toContain([...lengths][0]);
    }
  });

  it('finds each poem\'s theme from its words, and the table\'s totals', () => {
    const counts: Record<string, number> = {};
    for (const poem of poemTable) {
      const theme = pickPoemTheme(poem).key;
      expect(theme, poem.slug).toBe(expected[poem.slug][1]);
      counts[theme] = (counts[theme] ?? 0) + 1;
    }
    expect(counts).toEqual({ 'moon-night': 25, 'spring-bloom': 22, landscape: 13, default: 7, 'autumn-winter': 5, pastoral: 3 });
  });

  it('points every poster at its set and every theme picture at the catalogue', () => {
    const sets = poemTable.map((poem) => /\/paxolune\/poems\/([^/]+)\/([^/]+)\.png\?v=1$/.exec(poem.url));
    expect(sets.every((match, i) => match?.[2] === poemTable[i].slug)).toBe(true);
    const perSet = (name: string) => sets.filter((match) => match?.[1] === name).length;
    expect([perSet('gemini'), perSet('gemini-v2'), perSet('gemini-v3')]).toEqual([57, 4, 14]);
    for (const theme of Object.values(poemThemes)) {
      for (const slug of [...theme.corners, ...theme.ambient]) expect(flashcardImageUrl(slug), slug).toBeDefined();
    }
  });
});

describe('the poster', () => {
  it('fills the width with a wide picture and the height with a tall one, centred', async () => {
    const { fitPoster, POSTER_BOX } = await import('./poemPdf');
    const wide = fitPoster(1030, 682);
    expect(wide).toEqual({ x: 40, y: 120 + (682 - 341) / 2, width: 515, height: 341 });
    const tall = fitPoster(341, 1364);
    expect(tall.height).toBe(POSTER_BOX.height);
    expect(tall.width).toBeCloseTo(170.5, 10);
    expect(tall.x).toBeCloseTo(40 + (515 - 170.5) / 2, 10);
  });

  it('tells PNG from anything else by its first four bytes, and prints the first poem for an unknown slug', async () => {
    const { isPng, poemOfParams } = await import('./poemPdf');
    expect(isPng(new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d]))).toBe(true);
    expect(isPng(new Uint8Array([0xff, 0xd8, 0xff, 0xe0]))).toBe(false);
    expect(isPng(new Uint8Array([0x89, 0x50, 0x4e]))).toBe(false);
    expect(poemOfParams({ slug: 'no-such-poem' }).slug).toBe('jiangnan');
    expect(poemOfParams(null).slug).toBe('jiangnan');
    expect(poemOfParams({ slug: 'xiao-chi' }).title).toBe('小池');
  });
});
