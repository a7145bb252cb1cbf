import { describe, expect, it } from 'vitest';
import { countJUnit } from './junit-counts.mjs';

describe('countJUnit', () => {
  it.each([
    [
      'vitest report with a failure and a skip',
      `<testsuites><testsuite name="a" tests="3">
        <testcase classname="a" name="ok" time="0.1"></testcase>
        <testcase classname="a" name="bad" time="0.1"><failure message="x">trace</failure></testcase>
        <testcase classname="a" name="later" time="0"><skipped/></testcase>
      </testsuite></testsuites>`,
      { passed: 1, failed: 1, skipped: 1 },
    ],
    [
      'ctest report with self-closing cases and statuses',
      `<testsuite name="host" tests="3">
        <testcase name="Scope.Denies" classname="Scope.Denies" time="0.01" status="run"/>
        <testcase name="Scope.Fails" classname="Scope.Fails" time="0.01" status="fail"><failure message="Failed"/></testcase>
        <testcase name="Print.NoCups" classname="Print.NoCups" time="0" status="notrun"/>
      </testsuite>`,
      { passed: 1, failed: 1, skipped: 1 },
    ],
    ['an error counts as a failure', '<testcase name="e"><error message="boom"/></testcase>', { passed: 0, failed: 1, skipped: 0 }],
    ['an empty report', '<testsuites tests="0"></testsuites>', { passed: 0, failed: 0, skipped: 0 }],
  ])('%s', (_label, xml, expected) => {
    expect(countJUnit(xml)).toEqual(expected);
  });
});
