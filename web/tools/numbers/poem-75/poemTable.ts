import { contentBaseUrl } from '../../../config';
import { poemLines, poemTexts } from './poemTexts';

export interface Poem {
  slug: string;
  title: string;
  author: string;
  dynasty: string;
  grade: number;
  lines: readonly string[];
  /** The illustrated poster on the content host. */
  url: string;
}

export const poemDynasties: readonly string[] = ['汉', '南北朝', '唐', '宋', '元', '明', '清', '三国'];

export const poemGradeLabels: Readonly<Record<number, string>> = { 1: '一年级', 2: '二年级', 3: '三年级', 4: '四年级', 5: '五年级', 6: '六年级' };

export function gradeLabel(grade: number): string {
  return poemGradeLabels[grade] ?? `${grade}年级`;
}

// slug, title, author, dynasty, grade, poster set: in table order (the panel lists them so).
const rows: ReadonlyArray<readonly [string, string, string, string, number, string]> = [
  ['jiangnan', '江南', '汉乐府', '汉', 1, 'gemini-v3'],
  ['chang-ge-xing', '长歌行', '汉乐府', '汉', 4, 'gemini'],
  ['chi-le-ge', '敕勒歌', '北朝民歌', '南北朝', 2, 'gemini'],
  ['yong-e', '咏鹅', '骆宾王', '唐', 1, 'gemini'],
  ['feng-wind', '风', '李峤', '唐', 1, 'gemini-v3'],
  ['yong-liu', '咏柳', '贺知章', '唐', 2, 'gemini-v2'],
  ['hui-xiang-ou-shu', '回乡偶书', '贺知章', '唐', 2, 'gemini'],
  ['liang-zhou-ci-wang-zhihuan', '凉州词', '王之涣', '唐', 4, 'gemini'],
  ['deng-guan-que-lou', '登鹳雀楼', '王之涣', '唐', 2, 'gemini'],
  ['chun-xiao', '春晓', '孟浩然', '唐', 1, 'gemini'],
  ['liang-zhou-ci-wang-han', '凉州词', '王翰', '唐', 5, 'gemini-v2'],
  ['chu-sai', '出塞', '王昌龄', '唐', 4, 'gemini-v3'],
  ['furong-lou-song-xinjian', '芙蓉楼送辛渐', '王昌龄', '唐', 4, 'gemini'],
  ['lu-chai', '鹿柴', '王维', '唐', 4, 'gemini'],
  ['song-yuan-er-shi-anxi', '送元二使安西', '王维', '唐', 4, 'gemini-v3'],
  ['jiuyue-jiuri-yi-shandong-xiongdi', '九月九日忆山东兄弟', '王维', '唐', 3, 'gemini'],
  ['jing-ye-si', '静夜思', '李白', '唐', 1, 'gemini'],
  ['gu-lang-yue-xing', '古朗月行', '李白', '唐', 1, 'gemini-v3'],
  ['wang-lushan-pubu', '望庐山瀑布', '李白', '唐', 2, 'gemini'],
  ['zeng-wang-lun', '赠汪伦', '李白', '唐', 2, 'gemini'],
  ['huanghelou-song-menghaoran', '黄鹤楼送孟浩然之广陵', '李白', '唐', 3, 'gemini'],
  ['zaofa-baidicheng', '早发白帝城', '李白', '唐', 3, 'gemini'],
  ['wang-tianmenshan', '望天门山', '李白', '唐', 3, 'gemini'],
  ['bie-dong-da', '别董大', '高适', '唐', 4, 'gemini'],
  ['jueju-liang-ge-huangli', '绝句', '杜甫', '唐', 2, 'gemini-v2'],
  ['chun-ye-xi-yu', '春夜喜雨', '杜甫', '唐', 6, 'gemini'],
  ['jueju-chiri-jiangshan-li', '绝句', '杜甫', '唐', 1, 'gemini-v3'],
  ['jiangpan-dubu-xunhua', '江畔独步寻花', '杜甫', '唐', 3, 'gemini'],
  ['youzi-yin', '游子吟', '孟郊', '唐', 3, 'gemini'],
  ['jiang-xue', '江雪', '柳宗元', '唐', 2, 'gemini'],
  ['xun-yinzhe-bu-yu', '寻隐者不遇', '贾岛', '唐', 3, 'gemini'],
  ['fengqiao-yebo', '枫桥夜泊', '张继', '唐', 4, 'gemini'],
  ['yu-gezi', '渔歌子', '张志和', '唐', 4, 'gemini'],
  ['sai-xia-qu', '塞下曲', '卢纶', '唐', 5, 'gemini'],
  ['wang-dongting', '望洞庭', '刘禹锡', '唐', 4, 'gemini'],
  ['lang-tao-sha', '浪淘沙', '刘禹锡', '唐', 5, 'gemini'],
  ['fude-guyuan-cao', '赋得古原草送别', '白居易', '唐', 2, 'gemini'],
  ['chi-shang', '池上', '白居易', '唐', 1, 'gemini'],
  ['yi-jiangnan', '忆江南', '白居易', '唐', 3, 'gemini'],
  ['xiaoer-chuidiao', '小儿垂钓', '胡令能', '唐', 2, 'gemini-v3'],
  ['min-nong-1', '悯农（其一）', '李绅', '唐', 2, 'gemini'],
  ['min-nong-2', '悯农（其二）', '李绅', '唐', 1, 'gemini'],
  ['chuzhou-xijian', '滁州西涧', '韦应物', '唐', 5, 'gemini'],
  ['zaochun-cheng-shuibu-zhangshiba', '早春呈水部张十八员外', '韩愈', '唐', 6, 'gemini'],
  ['shan-xing', '山行', '杜牧', '唐', 2, 'gemini'],
  ['qing-ming', '清明', '杜牧', '唐', 3, 'gemini'],
  ['jiangnan-chun', '江南春', '杜牧', '唐', 4, 'gemini'],
  ['feng-bee', '蜂', '罗隐', '唐', 5, 'gemini-v3'],
  ['chang-e', '嫦娥', '李商隐', '唐', 6, 'gemini-v3'],
  ['jiangshang-yuzhe', '江上渔者', '范仲淹', '宋', 4, 'gemini'],
  ['yuan-ri', '元日', '王安石', '宋', 3, 'gemini-v2'],
  ['bochuan-guazhou', '泊船瓜洲', '王安石', '宋', 5, 'gemini'],
  ['shu-huyin-xiansheng-bi', '书湖阴先生壁', '王安石', '宋', 6, 'gemini-v3'],
  ['liuyue-ershiqiri-wanghulou-zuishu', '六月二十七日望湖楼醉书', '苏轼', '宋', 6, 'gemini'],
  ['yin-hushang-chuqing-houyu', '饮湖上初晴后雨', '苏轼', '宋', 3, 'gemini'],
  ['huichong-chunjiang-wanjing', '惠崇春江晚景', '苏轼', '宋', 3, 'gemini'],
  ['ti-xilin-bi', '题西林壁', '苏轼', '宋', 4, 'gemini-v3'],
  ['xiari-jueju', '夏日绝句', '李清照', '宋', 5, 'gemini'],
  ['shi-er', '示儿', '陆游', '宋', 6, 'gemini'],
  ['qiuye-jiangxiao-chu-limen', '秋夜将晓出篱门迎凉有感', '陆游', '宋', 6, 'gemini-v3'],
  ['sishi-tianyuan-zaxing', '四时田园杂兴', '范成大', '宋', 4, 'gemini'],
  ['xiao-chi', '小池', '杨万里', '宋', 1, 'gemini-v3'],
  ['xiao-chu-jingci-si-song-linzifang', '晓出净慈寺送林子方', '杨万里', '宋', 2, 'gemini'],
  ['chun-ri', '春日', '朱熹', '宋', 4, 'gemini'],
  ['ti-linan-di', '题临安邸', '林升', '宋', 6, 'gemini'],
  ['you-yuan-bu-zhi', '游园不值', '叶绍翁', '宋', 3, 'gemini'],
  ['xiangcun-siyue', '乡村四月', '翁卷', '宋', 4, 'gemini'],
  ['mo-mei', '墨梅', '王冕', '元', 6, 'gemini'],
  ['shihui-yin', '石灰吟', '于谦', '明', 5, 'gemini'],
  ['zhu-shi', '竹石', '郑燮', '清', 6, 'gemini'],
  ['suo-jian', '所见', '袁枚', '清', 1, 'gemini'],
  ['cun-ju', '村居', '高鼎', '清', 2, 'gemini'],
  ['jihai-zashi', '己亥杂诗', '龚自珍', '清', 6, 'gemini'],
  ['qibu-shi', '七步诗', '曹植', '三国', 3, 'gemini-v3'],
  ['guan-shu-you-gan', '观书有感', '朱熹', '宋', 6, 'gemini'],
];

export const poemTable: readonly Poem[] = rows.map(([slug, title, author, dynasty, grade, set]) => ({
  slug,
  title,
  author,
  dynasty,
  grade,
  lines: poemLines(poemTexts[slug] ?? ''),
  url: `${contentBaseUrl}/paxolune/poems/${set}/${slug}.png?v=1`,
}));

/** All poems for "" or "all", else the poems of one dynasty, in table order. */
export function poemsOfDynasty(dynasty: string): Poem[] {
  return dynasty === '' || dynasty === 'all' ? poemTable.slice() : poemTable.filter((poem) => poem.dynasty === dynasty);
}

export function findPoem(slug: unknown): Poem | undefined {
  return poemTable.find((poem) => poem.slug === slug);
}

export type PoemThemeKey = 'default' | 'moon-night' | 'landscape' | 'spring-bloom' | 'autumn-winter' | 'pastoral';

export interface PoemTheme {
  key: PoemThemeKey;
  /** Drawn bottom left, bottom right, top left, top right. */
  corners: readonly [string, string, string, string];
  ambient: readonly [string, string];
}

export const poemThemes: Readonly<Record<PoemThemeKey, PoemTheme>> = {
  default: { key: 'default', corners: ['cherry-blossom', 'butterfly', 'lotus', 'maple-leaf'], ambient: ['sparkles', 'star'] },
  'moon-night': { key: 'moon-night', corners: ['crescent-moon', 'full-moon', 'shooting-star', 'night-with-stars'], ambient: ['sparkles', 'glowing-star'] },
  landscape: { key: 'landscape', corners: ['mountain', 'sunrise-over-mountains', 'water-wave', 'rainbow'], ambient: ['sparkles', 'star'] },
  'spring-bloom': { key: 'spring-bloom', corners: ['blossom', 'cherry-blossom', 'rose', 'tulip'], ambient: ['sparkles', 'sunflower'] },
  'autumn-winter': { key: 'autumn-winter', corners: ['fallen-leaf', 'maple-leaf', 'snowflake', 'snowman'], ambient: ['wind-face', 'star'] },
  pastoral: { key: 'pastoral', corners: ['bamboo', 'tree', 'blossom', 'lotus'], ambient: ['sparkles', 'star'] },
};

/** Keywords tried in this order; the first theme with a keyword in the poem wins. */
export const poemThemeKeywords: ReadonlyArray<readonly [PoemThemeKey, readonly string[]]> = [
  ['moon-night', ['月', '夜', '星', '嫦娥', '银河', '霜满天', '灯', '烛']],
  ['autumn-winter', ['雪', '霜', '寒', '冬', '北风', '枫', '秋节', '白日曛']],
  ['spring-bloom', ['花', '春', '柳', '莺', '蝶', '桃', '红']],
  ['landscape', ['山', '江', '河', '瀑布', '海', '湖', '川', '潭', '浪', '千里']],
  ['pastoral', ['草', '竹', '松', '禾', '田', '农', '莲', '藕', '牛羊', '采']],
];

export function pickPoemTheme(poem: Pick<Poem, 'title' | 'lines'>): PoemTheme {
  const text = `${poem.title}\n${poem.lines.join('')}`;
  for (const [key, keywords] of poemThemeKeywords) {
    if (keywords.some((keyword) => text.includes(keyword))) return poemThemes[key];
  }
  return poemThemes.default;
}
