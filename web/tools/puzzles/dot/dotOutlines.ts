import type { DotLevel } from './dotTables';

// Outline drawings of the connect-the-dots figures: SVG path data in a 100 × 100 box, y down. A
// figure is sampled at equal steps of its length, so each path starts where dot 1 should be and
// runs the way the child draws. It is one unbroken line: a dot-to-dot drawing has no place to
// lift the pencil, so a jump to a second line would print a stray stroke across the figure.
// What a figure needs besides its outline (a cup's handle, a train's wheels, an owl's eyes) is
// printed ready-drawn from `details`.

export interface DotOutline {
  key: string;
  label: string;
  d: string;
  defaultPoints: number;
  level: DotLevel;
  /** Lines printed as they are, in the same box. */
  details?: string;
}

export const dotOutlines: readonly DotOutline[] = [
  { key: 'apple_svg', label: '苹果', defaultPoints: 14, level: 'easy', d: 'M50 28 L53 10 L59 12 L55 29 C66 18 88 24 86 48 C84 72 66 92 50 84 C34 92 16 72 14 48 C12 24 34 18 50 28 Z' },
  { key: 'diamond_svg', label: '钻石', defaultPoints: 10, level: 'easy', d: 'M30 30 L70 30 L80 45 L50 85 L20 45 Z' },
  { key: 'mountain_svg', label: '高山', defaultPoints: 10, level: 'easy', d: 'M10 80 L30 40 L45 60 L60 25 L85 80 Z' },
  { key: 'raindrop_svg', label: '水滴', defaultPoints: 14, level: 'easy', d: 'M50 6 C60 26 80 44 80 64 A30 30 0 0 1 20 64 C20 44 40 26 50 6 Z' },
  { key: 'envelope_svg', label: '信封', defaultPoints: 10, level: 'easy', d: 'M20 30 L80 30 L80 70 L20 70 Z', details: 'M20 30 L50 54 L80 30' },
  { key: 'rocket_svg', label: '小火箭', defaultPoints: 18, level: 'medium', d: 'M50 5 C66 20 68 45 66 68 L82 88 L62 83 L58 94 L42 94 L38 83 L18 88 L34 68 C32 45 34 20 50 5 Z' },
  { key: 'umbrella_svg', label: '雨伞', defaultPoints: 22, level: 'medium', d: 'M8 50 C10 18 90 18 92 50 C85 44 77 44 71 50 C64 44 56 44 50 50 C44 44 36 44 29 50 C23 44 15 44 8 50 Z', details: 'M50 50 L50 84 C50 94 37 94 37 85' },
  { key: 'snowflake_svg', label: '雪花', defaultPoints: 24, level: 'medium', d: 'M50 4 L60 32.7 L89.8 27 L70 50 L89.8 73 L60 67.3 L50 96 L40 67.3 L10.2 73 L30 50 L10.2 27 L40 32.7 Z' },
  { key: 'crab_svg', label: '螃蟹', defaultPoints: 22, level: 'medium', d: 'M30 56 L16 40 L8 42 L12 26 L26 30 L22 36 L34 50 C44 44 56 44 66 50 L78 36 L74 30 L88 26 L92 42 L84 40 L70 56 C74 62 74 68 70 72 L82 84 L76 88 L64 76 C56 80 44 80 36 76 L24 88 L18 84 L30 72 C26 68 26 62 30 56 Z' },
  { key: 'cup_svg', label: '杯子', defaultPoints: 18, level: 'medium', d: 'M18 25 L78 25 L72 86 L24 86 Z', details: 'M77 36 C96 36 96 68 74 68' },
  { key: 'ghost_svg', label: '小幽灵', defaultPoints: 20, level: 'medium', d: 'M20 90 L20 45 C20 8 80 8 80 45 L80 90 L70 80 L60 90 L50 80 L40 90 L30 80 Z' },
  { key: 'icecream_svg', label: '冰激凌', defaultPoints: 22, level: 'medium', d: 'M28 46 L50 96 L72 46 C80 40 78 28 68 26 C66 12 34 12 32 26 C22 28 20 40 28 46 Z' },
  { key: 'castle_svg', label: '城堡', defaultPoints: 28, level: 'hard', d: 'M10 90 L10 35 L18 35 L18 43 L26 43 L26 35 L34 35 L34 50 L42 50 L42 20 L50 8 L58 20 L58 50 L66 50 L66 35 L74 35 L74 43 L82 43 L82 35 L90 35 L90 90 L58 90 L58 74 C58 64 42 64 42 74 L42 90 Z' },
  { key: 'ferriswheel_svg', label: '摩天轮', defaultPoints: 28, level: 'hard', d: 'M50 84 L34 95 L20 95 L38 76 C10 66 6 28 30 12 C46 2 66 4 78 16 C96 34 88 68 62 76 L80 95 L66 95 Z' },
  { key: 'guitar_svg', label: '小吉他', defaultPoints: 18, level: 'medium', d: 'M46 6 L54 6 L54 44 C68 44 72 56 64 64 C78 70 76 94 50 94 C24 94 22 70 36 64 C28 56 32 44 46 44 Z' },
  { key: 'bicycle_svg', label: '自行车', defaultPoints: 30, level: 'hard', d: 'M38 68 A14 14 0 0 1 10 68 A14 14 0 0 1 38 68 L46 68 L62 68 A14 14 0 0 1 90 68 A14 14 0 0 1 62 68 L70 42 L40 44 Z', details: 'M64 40 L76 40 M34 42 L46 42 M46 68 L50 76' },
  { key: 'christmastree_svg', label: '圣诞树', defaultPoints: 16, level: 'medium', d: 'M50 5 L70 30 L60 30 L80 55 L66 55 L88 80 L56 80 L56 95 L44 95 L44 80 L12 80 L34 55 L20 55 L40 30 L30 30 Z' },
  { key: 'dinosaur_svg', label: '小恐龙', defaultPoints: 28, level: 'hard', d: 'M6 76 C20 78 26 60 36 55 C46 50 56 50 62 54 L66 24 C66 12 80 10 86 18 L90 24 L82 28 L76 28 L74 58 C80 68 80 80 76 92 L68 92 L66 78 L50 78 L48 92 L40 92 L40 76 C30 80 18 84 6 76 Z' },
  { key: 'elephant_svg', label: '小象', defaultPoints: 30, level: 'hard', d: 'M18 88 L18 56 C10 40 22 20 44 20 C58 20 66 24 72 30 C84 32 92 46 90 60 L94 84 L86 86 L82 64 C78 60 74 62 72 64 L72 88 L62 88 L60 70 L40 70 L38 88 L28 88 L28 66 L24 88 Z' },
  { key: 'lighthouse_svg', label: '小灯塔', defaultPoints: 22, level: 'medium', d: 'M38 90 L42 35 L40 35 L40 24 L44 24 L50 10 L56 24 L60 24 L60 35 L58 35 L62 90 Z', details: 'M42 35 L58 35 M40 24 L60 24 M26 90 L74 90 M46 50 L54 50 L54 58 L46 58 Z' },
  { key: 'owl_svg', label: '猫头鹰', defaultPoints: 28, level: 'hard', d: 'M25 90 C14 60 18 30 28 12 L38 26 C46 23 54 23 62 26 L72 12 C82 30 86 60 75 90 Z', details: 'M30 44 A8 8 0 1 1 46 44 A8 8 0 1 1 30 44 M54 44 A8 8 0 1 1 70 44 A8 8 0 1 1 54 44 M46 56 L50 62 L54 56' },
  { key: 'flower5_svg', label: '五瓣花', defaultPoints: 14, level: 'easy', d: 'M50 5 L56.4 9.9 L59.3 21.5 L58.8 32.7 L58.8 37.9 L63.7 36.3 L74.3 32.4 L86.2 31.6 L92.8 36.1 L90.1 43.6 L80 50 L69.2 53 L64.3 54.6 L67.3 58.8 L74.3 67.6 L78.7 78.7 L76.5 86.4 L68.4 86.2 L59.3 78.5 L53 69.2 L50 65 L47 69.2 L40.7 78.5 L31.6 86.2 L23.5 86.4 L21.3 78.7 L25.7 67.6 L32.7 58.8 L35.7 54.6 L30.8 53 L20 50 L9.9 43.6 L7.2 36.1 L13.8 31.6 L25.7 32.4 L36.3 36.3 L41.2 37.9 L41.2 32.7 L40.7 21.5 L43.6 9.9 Z' },
  { key: 'cloud_svg', label: '云朵', defaultPoints: 12, level: 'easy', d: 'M22 72 C6 72 6 50 22 50 C18 32 42 26 48 38 C54 20 82 24 80 44 C96 44 96 72 80 72 Z' },
  { key: 'egg_svg', label: '鸡蛋', defaultPoints: 10, level: 'easy', d: 'M50 8 C72 8 84 48 84 62 C84 82 68 92 50 92 C32 92 16 82 16 62 C16 48 28 8 50 8 Z' },
  { key: 'leaf_svg', label: '叶子', defaultPoints: 10, level: 'easy', d: 'M50 12 C26 30 22 60 50 90 C78 60 74 30 50 12 Z' },
  { key: 'lemon_svg', label: '柠檬', defaultPoints: 12, level: 'easy', d: 'M6 50 C16 44 26 24 50 24 C74 24 84 44 94 50 C84 56 74 76 50 76 C26 76 16 56 6 50 Z' },
  { key: 'banana_svg', label: '香蕉', defaultPoints: 14, level: 'easy', d: 'M14 24 C22 66 56 86 88 62 L94 68 C74 96 20 92 6 28 Z' },
  { key: 'carrot_svg', label: '胡萝卜', defaultPoints: 14, level: 'easy', d: 'M50 96 L30 36 C34 32 38 30 42 30 L34 8 L46 26 L50 4 L54 26 L66 8 L58 30 C62 30 66 32 70 36 Z' },
  { key: 'lollipop_svg', label: '棒棒糖', defaultPoints: 14, level: 'easy', d: 'M47 58 A26 26 0 1 1 53 58 L53 96 L47 96 Z' },
  { key: 'duck_svg', label: '小鸭', defaultPoints: 22, level: 'medium', d: 'M18 62 C18 82 40 90 60 88 C82 86 92 70 90 54 L72 58 C72 48 68 40 62 36 C66 24 58 12 46 14 C36 16 32 28 38 36 L24 34 L34 44 C26 48 18 54 18 62 Z', details: 'M46 24 A2.5 2.5 0 1 1 51 24 A2.5 2.5 0 1 1 46 24 M40 66 C50 74 62 72 70 64' },
  { key: 'pig_svg', label: '小猪头', defaultPoints: 22, level: 'medium', d: 'M20 56 C18 40 22 32 28 28 L22 10 L42 22 C47 20 53 20 58 22 L78 10 L72 28 C78 32 82 40 80 56 C78 76 64 86 50 86 C36 86 22 76 20 56 Z', details: 'M40 62 A10 7 0 1 1 60 62 A10 7 0 1 1 40 62 Z M45 62 A1.5 1.5 0 1 1 45 62.01 M55 62 A1.5 1.5 0 1 1 55 62.01 M36 44 A2.5 2.5 0 1 1 36 44.01 M64 44 A2.5 2.5 0 1 1 64 44.01' },
  { key: 'frog_svg', label: '小青蛙', defaultPoints: 20, level: 'medium', d: 'M14 72 C14 48 28 42 30 32 A11 11 0 0 1 48 34 L52 34 A11 11 0 0 1 70 32 C72 42 86 48 86 72 C86 90 14 90 14 72 Z' },
  { key: 'sailboat_svg', label: '帆船', defaultPoints: 18, level: 'medium', d: 'M12 74 L50 74 L50 8 L84 68 L54 68 L54 74 L88 74 L76 90 L24 90 Z', details: 'M47 68 L18 68 L47 14' },
  { key: 'plane_svg', label: '小飞机', defaultPoints: 16, level: 'medium', d: 'M50 4 C55 4 56 14 56 30 L92 52 L92 60 L56 50 L55 78 L66 88 L66 94 L50 90 L34 94 L34 88 L45 78 L44 50 L8 60 L8 52 L44 30 C44 14 45 4 50 4 Z' },
  { key: 'cake_svg', label: '蛋糕', defaultPoints: 18, level: 'medium', d: 'M14 90 L14 56 L26 56 L26 36 L74 36 L74 56 L86 56 L86 90 Z', details: 'M26 56 L74 56 M50 36 L50 22 M50 22 C44 16 48 10 50 8 C52 10 56 16 50 22 M14 72 C26 78 38 66 50 72 C62 78 74 66 86 72' },
  { key: 'donut_svg', label: '甜甜圈', defaultPoints: 24, level: 'medium', d: 'M10 50 A40 40 0 1 1 90 50 A40 40 0 1 1 10 50 Z', details: 'M36 50 A14 14 0 1 1 64 50 A14 14 0 1 1 36 50 Z' },
  { key: 'pumpkin_svg', label: '南瓜', defaultPoints: 20, level: 'medium', d: 'M46 30 L44 12 L54 10 L54 30 C72 22 92 36 90 60 C88 84 64 92 50 86 C36 92 12 84 10 60 C8 36 28 22 46 30 Z' },
  { key: 'teapot_svg', label: '茶壶', defaultPoints: 24, level: 'medium', d: 'M30 36 L44 36 L46 26 L54 26 L56 36 L70 36 C76 44 78 54 78 62 L94 44 L96 48 L80 80 C70 92 30 92 22 82 C10 80 4 68 8 58 C6 50 12 44 20 46 L24 54 C24 46 26 40 30 36 Z' },
  { key: 'anchor_svg', label: '锚', defaultPoints: 22, level: 'medium', d: 'M46 24 A8 8 0 1 1 54 24 L54 40 L66 40 L66 46 L54 46 L54 84 C66 82 76 74 80 62 L72 60 L88 50 L90 68 L84 64 C80 80 66 92 50 92 C34 92 20 80 16 64 L10 68 L12 50 L28 60 L20 62 C24 74 34 82 46 84 L46 46 L34 46 L34 40 L46 40 Z' },
  { key: 'lion_svg', label: '小狮子', defaultPoints: 28, level: 'hard', d: 'M50 4 L58 14.9 L70 8.6 L72.4 21.9 L86 21.3 L82.4 34.4 L94.8 39.8 L86 50 L94.8 60.2 L82.4 65.6 L86 78.7 L72.4 78.1 L70 91.4 L58 85.1 L50 96 L42 85.1 L30 91.4 L27.6 78.1 L14 78.7 L17.6 65.6 L5.2 60.2 L14 50 L5.2 39.8 L17.6 34.4 L14 21.3 L27.6 21.9 L30 8.6 L42 14.9 Z', details: 'M26 50 A24 24 0 1 0 74 50 A24 24 0 1 0 26 50 M41 44 A2.5 2.5 0 1 1 41 44.01 M59 44 A2.5 2.5 0 1 1 59 44.01 M46 54 L50 58 L54 54 M50 58 L50 62 M44 64 C47 67 53 67 56 64' },
  { key: 'peacock_svg', label: '孔雀', defaultPoints: 32, level: 'hard', d: 'M50 92 L44 70 L12 52 A11 11 0 0 1 16 30 A11 11 0 0 1 34 14 A11 11 0 0 1 56 10 A11 11 0 0 1 76 20 A11 11 0 0 1 88 40 A11 11 0 0 1 88 52 L56 70 Z' },
  { key: 'unicorn_svg', label: '独角兽', defaultPoints: 30, level: 'hard', d: 'M30 96 C24 76 28 58 38 46 L34 28 L46 38 L62 6 L58 40 C72 42 86 56 90 70 C92 80 82 82 76 78 C70 74 64 72 58 74 C60 82 62 90 64 96 Z' },
  { key: 'dolphin_svg', label: '海豚', defaultPoints: 26, level: 'hard', d: 'M4 62 C22 44 46 34 68 36 L76 20 L80 38 C88 42 94 48 98 54 L88 56 C82 62 72 66 60 64 L50 76 L48 64 C36 66 26 70 18 76 L16 90 L8 80 L0 82 Z' },
  { key: 'train_svg', label: '小火车', defaultPoints: 30, level: 'hard', d: 'M8 80 L8 44 L30 44 L30 22 L56 22 L56 44 L70 44 L70 28 L80 28 L80 44 L92 44 L92 80 Z', details: 'M16 84 A9 9 0 1 1 34 84 A9 9 0 1 1 16 84 M66 84 A9 9 0 1 1 84 84 A9 9 0 1 1 66 84 M36 30 L50 30 L50 40 L36 40 Z' },
  { key: 'piano_svg', label: '钢琴', defaultPoints: 30, level: 'hard', d: 'M8 28 L92 28 L92 86 L8 86 Z', details: 'M8 56 L92 56 M22 56 L22 86 M36 56 L36 86 M50 56 L50 86 M64 56 L64 86 M78 56 L78 86 M29 56 L29 72 M43 56 L43 72 M71 56 L71 72 M85 56 L85 72' },
];
