// The measure-word nouns, group by group in panel order, each "noun:picture". The picture is a
// catalogue slug that shows the noun; several nouns share one. The order is part of every seeded
// sheet, so nouns are only ever added at the end of their group's line.

export const measureWordGroups: readonly string[] = '朵 片 棵 根 支 张 本 把 顶 副 对 盒 碗 个 块 串 辆 艘 架 匹 头 只 条 座 杯 瓶 件 双 粒 枝 盏 幅 首 间 段'.split(' ');

export const measureWordNouns: Readonly<Record<string, string>> = {
  朵: '云:cloud 玫瑰花:rose 向日葵:sunflower 樱花:cherry-blossom 蘑菇:mushroom 郁金香:tulip 荷花:lotus 薰衣草:herb 花束:bouquet 木槿花:hibiscus',
  片: '树叶:leaf-fluttering-in-wind 面包:bread 雪花:snowflake 枫叶:maple-leaf 芝士:cheese 披萨:pizza 药片:pill',
  棵: '大树:deciduous-tree 白菜:napa-cabbage 小草:young-grass 椰子树:palm-tree 仙人掌:cactus 竹子:bamboo 圣诞树:christmas-tree 常青树:evergreen-tree',
  根: '油条:youtiao 香蕉:banana 胡萝卜:carrot 玉米:corn 棒棒糖:lollipop 大葱:leek 韭菜:scallion 芹菜:celery 芦笋:asparagus 生姜:ginger-root',
  支: '铅笔:pencil 毛笔:ink-brush 蜡笔:crayon 钢笔:fountain-pen 口红:lipstick 小提琴:violin 小号:trumpet 萨克斯:saxophone 班卓琴:banjo',
  张: '纸:page-facing-up 报纸:newspaper 邮票:postage-stamp 床:bed 地图:world-map 票:ticket 便条:memo',
  本: '书:book 字典:closed-book 笔记本:notebook 日历:calendar 漫画书:open-book 账本:ledger',
  把: '叉子:dinner-fork 刀:kitchen-knife 雨伞:umbrella 勺子:spoon 牙刷:toothbrush 锤子:hammer 斧头:axe 锁:locked 扫把:broom 剪刀:scissors',
  顶: '帽子:hat 皇冠:crown 头盔:kids-bike-helmet 帐篷:tent 毕业帽:graduation-cap 礼帽:top-hat',
  副: '眼镜:glasses 手套:gloves 扑克牌:joker 墨镜:sunglasses 护目镜:goggles',
  对: '耳环:pair-of-earrings 翅膀:wing 蝴蝶结:butterfly-bow',
  盒: '抽纸:tissue-box 巧克力:chocolate 月饼:moon-cake 礼物:wrapped-gift 饼干:cookies 便当:bento-box 寿司:sushi 饺子:dumpling',
  碗: '米饭:cooked-rice 面条:noodles 汤:bowl-of-soup 粥:congee',
  个: '包子:baozi 苹果:apple 橘子:tangerine 桃子:peach 西瓜:watermelon 皮球:soccer-ball 气球:balloon',
  块: '牛肉:cut-of-meat 石头:rock 肥皂:soap 橡皮:rubber-eraser 蛋糕:cake 纸杯蛋糕:cupcake 甜甜圈:doughnut 冰淇淋:ice-cream',
  串: '葡萄:grapes 糖葫芦:tanghulu 钥匙:key 烤串:skewer 佛珠:prayer-beads 鞭炮:firecracker-string',
  辆: '自行车:bicycle 汽车:automobile 公交车:bus 消防车:fire-engine 火车:train 电车:tram 拖拉机:tractor 出租车:taxi',
  艘: '游艇:motor-boat 帆船:sailboat 独木舟:canoe 渡轮:ferry 邮轮:passenger-ship 快艇:speedboat',
  架: '飞机:airplane 直升机:helicopter 钢琴:piano 照相机:camera',
  匹: '小马:pony 斑马:zebra 独角兽:unicorn',
  头: '牛:cow 猪:pig 狮子:lion 大象:elephant 骆驼:camel 长颈鹿:giraffe 犀牛:rhinoceros 河马:hippopotamus 大猩猩:gorilla 狼:wolf 豹子:leopard 鹿:deer',
  只:
    '猫:cat 小狗:puppy 小鸡:baby-chick 兔子:rabbit 小鸟:bird 蝴蝶:butterfly 蜜蜂:bee 老虎:tiger 企鹅:penguin 鸭子:duck 公鸡:rooster ' +
    '猫头鹰:owl 鹦鹉:parrot 天鹅:swan 孔雀:peacock 青蛙:frog 乌龟:turtle 蜗牛:snail 狐狸:fox 熊猫:panda 猴子:monkey 松鼠:squirrel 刺猬:hedgehog',
  条: '鱼:fish 蛇:snake 毛巾:folded-towel 围巾:scarf 裤子:jeans 毛毛虫:caterpillar 虫子:worm 龙:dragon 鳗鱼:eel 鳄鱼:crocodile 领带:necktie',
  座: '房子:house 山:mountain 桥:bridge-at-night 城堡:castle 火山:volcano 塔:tokyo-tower 博物馆:classical-building',
  杯: '热茶:teacup-without-handle 咖啡:hot-beverage 果汁:orange-juice 牛奶:glass-of-milk 奶茶:bubble-tea 饮品:tropical-drink 饮料:cup-with-straw',
  瓶: '矿泉水:water-bottle 奶:baby-bottle 香槟:bottle-with-popping-cork 清酒:sake 啤酒:beer-mug 蜂蜜:honey-pot 洗手液:lotion-bottle 洗发水:lotion-bottle',
  件: 'T恤:t-shirt 毛衣:knit-sweater 外套:coat 礼服:dress 短裤:shorts 和服:kimono 纱丽:sari',
  双: '袜子:socks 运动鞋:running-shoe 筷子:chopsticks 靴子:boots 高跟鞋:high-heeled-shoe 凉鞋:womans-sandal 溜冰鞋:roller-skate 冰刀鞋:ice-skate',
  粒: '樱桃:cherries 蓝莓:blueberries 草莓:strawberry 糖果:candy 珍珠:oyster 米粒:sheaf-of-rice',
  枝: '蜡烛:candle 魔法棒:magic-wand 烟花棒:sparkler 弓箭:bow-and-arrow 松枝:pine-decoration',
  盏: '灯笼:red-paper-lantern 台灯:couch-and-lamp 灯泡:light-bulb 手电筒:flashlight 火炬:fire',
  幅: '画:framed-picture 世界地图:world-map 卷轴:scroll 油画:artist-palette 调色盘:artist-palette',
  首: '歌曲:musical-notes 乐曲:musical-score 民谣:guitar 古诗:scroll 卡拉OK:microphone',
  间: '教室:school 医院:hospital 教堂:church 办公室:office-building 工厂:factory',
  段: '视频:video-camera 电影:clapper-board 公路:motorway 彩虹:rainbow 铁路:railway-track',
};

/**
 * Nouns the cards never draw, though they keep their place in the table (and so in every group's
 * order). Either the pair is not standard Chinese and the standard measure word has no group here
 * (一束花束, 一粒米粒 → 一粒米, 一首卡拉OK, 一道彩虹), or the catalogue has no picture that shows the
 * noun: its picture would contradict the answer (韭菜 drawn as scallion, 火炬 as a bare flame, 台灯 as a
 * sofa with a floor lamp, 松枝 as a new-year decoration, 啤酒 as a mug, 蜂蜜 as a pot, 珍珠 as an oyster).
 */
export const measureNounsNotDrawn: ReadonlySet<string> = new Set([
  '花束',
  '米粒',
  '卡拉OK',
  '彩虹',
  '韭菜',
  '火炬',
  '台灯',
  '松枝',
  '啤酒',
  '蜂蜜',
  '珍珠',
]);
