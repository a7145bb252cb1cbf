// Sizes, shapes and panel texts of the maze sheets. The order of `mazeShapeKeys` is the order of
// the random shape pick and of the panel.

export type MazeDifficulty = 'easy' | 'medium' | 'hard';
export type MazeLayout = 'mixed' | 'single' | 'duo' | 'quad';
export type MazeTopology = 'mixed' | 'square' | 'hex' | 'polar';
export type MazeAlgorithm = 'mixed' | 'dfs' | 'prim' | 'wilson' | 'kruskal';

export interface MazeDifficultyRow {
  key: MazeDifficulty;
  size: number;
  label: string;
  /** Preferred cell side in points. */
  cellTarget: number;
  hexRadius: number;
  rings: number;
}

const roundHalfUp = (x: number) => Math.floor(x + 0.5);

function difficultyRow(key: MazeDifficulty, size: number, label: string, cellTarget: number): MazeDifficultyRow {
  return {
    key,
    size,
    label,
    cellTarget,
    hexRadius: Math.max(2, roundHalfUp(size / 2.6)),
    rings: Math.max(3, roundHalfUp(size / 2.4)),
  };
}

export const mazeDifficulties: Readonly<Record<MazeDifficulty, MazeDifficultyRow>> = {
  easy: difficultyRow('easy', 10, '简单', 40),
  medium: difficultyRow('medium', 15, '中等', 26),
  hard: difficultyRow('hard', 20, '困难', 17),
};

export const MAZE_DIFFICULTY_KEYS: readonly MazeDifficulty[] = ['easy', 'medium', 'hard'];

export const mazeShapes = [
  { key: 'square', name: '正方形' },
  { key: 'landscape', name: '横向矩形' },
  { key: 'portrait', name: '纵向矩形' },
  { key: 'circle', name: '圆形' },
  { key: 'heart', name: '心形' },
  { key: 'diamond', name: '菱形' },
  { key: 'star', name: '五角星' },
  { key: 'triangle', name: '三角形' },
  { key: 'hexagon', name: '六边形' },
  { key: 'cross', name: '十字形' },
  { key: 'apple', name: '苹果' },
  { key: 'pumpkin', name: '南瓜' },
  { key: 'house', name: '小屋' },
  { key: 'flower', name: '花朵' },
  { key: 'pentagon', name: '五边形' },
  { key: 'octagon', name: '八边形' },
  { key: 'arrow', name: '箭头' },
  { key: 'trapezoid', name: '梯形' },
] as const;

export type MazeShape = (typeof mazeShapes)[number]['key'];
export const mazeShapeKeys: readonly MazeShape[] = mazeShapes.map((shape) => shape.key);

export function mazeShapeName(shape: string): string {
  return mazeShapes.find((row) => row.key === shape)?.name ?? shape;
}

export const MAZE_LAYOUTS: readonly MazeLayout[] = ['mixed', 'single', 'duo', 'quad'];
export const MAZE_TOPOLOGIES: readonly MazeTopology[] = ['mixed', 'square', 'hex', 'polar'];
export const MAZE_ALGORITHMS: readonly MazeAlgorithm[] = ['mixed', 'dfs', 'prim', 'wilson', 'kruskal'];

/** Panel buttons and the hint shown beside each group's heading, by value. */
export const mazeLayoutOptions: ReadonlyArray<{ value: MazeLayout; label: string; hint: string }> = [
  { value: 'mixed', label: '混合', hint: '每页布局都变化' },
  { value: 'single', label: '1 关', hint: '一页一个大迷宫' },
  { value: 'duo', label: '2 关', hint: '一页 2 个小迷宫' },
  { value: 'quad', label: '4 关', hint: '一页 4 个小迷宫' },
];

export const mazeTopologyOptions: ReadonlyArray<{ value: MazeTopology; label: string; hint: string }> = [
  { value: 'mixed', label: '混合', hint: '每页拓扑都变化' },
  { value: 'square', label: '方格', hint: '经典方格' },
  { value: 'hex', label: '六边形', hint: '六边形蜂窝' },
  { value: 'polar', label: '圆形', hint: '同心圆环' },
];

export const mazeAlgorithmOptions: ReadonlyArray<{ value: MazeAlgorithm; label: string; hint: string }> = [
  { value: 'mixed', label: '混合', hint: '4 种算法随机切' },
  { value: 'dfs', label: '长走廊', hint: '蜿蜒长路径' },
  { value: 'prim', label: '多分支', hint: '短分支多' },
  { value: 'wilson', label: '均匀', hint: '均匀无偏' },
  { value: 'kruskal', label: '房间感', hint: '房间感强' },
];

export const FIXED_DFS_HINT = '六边形 / 圆形拓扑下固定 DFS';
