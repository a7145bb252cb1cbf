// Registered before every end-to-end file: after each test, whatever is still open keeps its
// evidence if the test failed (this hook runs after the file's own afterEach hooks).
import { afterEach } from 'vitest';
import { keepEvidenceOfOpenSources } from './evidence';

afterEach(async () => {
  await keepEvidenceOfOpenSources();
});
