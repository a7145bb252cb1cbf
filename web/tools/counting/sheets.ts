import type { GeneratorEntry } from '../../kit/registry';
import { circleTargetGenerator } from './circle-target';
import { circleTargetParams } from './circle-target/circleTargetParams';
import { compareQuantityGenerator } from './compare-quantity';
import { compareQuantityParams } from './compare-quantity/compareQuantityParams';
import { crossOutGenerator } from './cross-out';
import { crossOutParams } from './cross-out/crossOutParams';
import { dotQuantityMatchGenerator } from './dot-quantity-match';
import { dotQuantityMatchParams } from './dot-quantity-match/dotQuantityMatchParams';
import { eyeCountGenerator } from './eye-count';
import { eyeCountParams } from './eye-count/eyeCountParams';
import { matchByQuantityGenerator } from './match-by-quantity';
import { matchByQuantityParams } from './match-by-quantity/matchByQuantityParams';
import { oddOneOutGenerator } from './odd-one-out';
import { oddOneOutParams } from './odd-one-out/oddOneOutParams';
import { spotExtraGenerator } from './spot-extra';
import { spotExtraParams } from './spot-extra/spotExtraParams';
import { whoHidItGenerator } from './who-hid-it';
import { whoHidItParams } from './who-hid-it/whoHidItParams';

// The counting and attention sheets, in catalogue order.
export const countingSheets: ReadonlyArray<GeneratorEntry> = [
  [compareQuantityGenerator, compareQuantityParams.rules],
  [matchByQuantityGenerator, matchByQuantityParams.rules],
  [eyeCountGenerator, eyeCountParams.rules],
  [dotQuantityMatchGenerator, dotQuantityMatchParams.rules],
  [spotExtraGenerator, spotExtraParams.rules],
  [oddOneOutGenerator, oddOneOutParams.rules],
  [crossOutGenerator, crossOutParams.rules],
  [circleTargetGenerator, circleTargetParams.rules],
  [whoHidItGenerator, whoHidItParams.rules],
];
