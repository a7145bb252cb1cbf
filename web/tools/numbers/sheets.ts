import type { GeneratorEntry } from '../../kit/registry';
import { arithmeticGenerator, arithmeticParamRules } from './arithmetic';
import { measureWordsGenerator, measureParamRules } from './measure-words';
import { numberBondsGenerator, bondsParamRules } from './number-bonds';
import { numberGridGenerator, gridParamRules } from './number-grid';
import { poem75Generator, poemParamRules } from './poem-75';
import { pictureWordsGenerator, pictureWordsParamRules } from './picture-words';
import { pinyinGenerator, pinyinParamRules } from './pinyin';
import { tracingGenerator, tracingParamRules } from './tracing';

// The numbers and language sheets, in catalogue order.
export const numberSheets: ReadonlyArray<GeneratorEntry> = [
  [arithmeticGenerator, arithmeticParamRules],
  [tracingGenerator, tracingParamRules],
  [pinyinGenerator, pinyinParamRules],
  [pictureWordsGenerator, pictureWordsParamRules],
  [numberGridGenerator, gridParamRules],
  [poem75Generator, poemParamRules],
  [numberBondsGenerator, bondsParamRules],
  [measureWordsGenerator, measureParamRules],
];
