/** Counts test cases in one JUnit document: failed when a <failure> or <error> is inside. */
export function countJUnit(xml) {
  let passed = 0;
  let failed = 0;
  let skipped = 0;
  for (const match of xml.matchAll(/<testcase\b[^>]*?(\/>|>([\s\S]*?)<\/testcase>)/g)) {
    const opening = match[0].slice(0, match[0].indexOf('>') + 1);
    const body = match[2] ?? '';
    // CTest marks tests that did not run with status="notrun" or "disabled".
    if (/<skipped\b/.test(body) || /status="(notrun|disabled)"/.test(opening)) skipped += 1;
    else if (/<(failure|error)\b/.test(body) || /status="fail"/.test(opening)) failed += 1;
    else passed += 1;
  }
  return { passed, failed, skipped };
}
