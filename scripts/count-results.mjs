// Sums the JUnit reports of every test layer into the one closing line CI reads:
// "N passed, N failed" (", N skipped" when any were skipped).
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { countJUnit } from './junit-counts.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: count-results.mjs REPORT_FOLDER');
  process.exit(2);
}

let total = { passed: 0, failed: 0, skipped: 0 };
for (const name of readdirSync(folder).filter((n) => n.endsWith('.xml')).sort()) {
  const counts = countJUnit(readFileSync(join(folder, name), 'utf8'));
  console.log(`${name}: ${counts.passed} passed, ${counts.failed} failed, ${counts.skipped} skipped`);
  total = {
    passed: total.passed + counts.passed,
    failed: total.failed + counts.failed,
    skipped: total.skipped + counts.skipped,
  };
}
const skippedPart = total.skipped ? `, ${total.skipped} skipped` : '';
console.log(`${total.passed} passed, ${total.failed} failed${skippedPart}`);
process.exit(total.failed > 0 ? 1 : 0);
