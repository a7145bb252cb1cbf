import { describe, expect, it } from 'vitest';
import { RecycledWorkers } from './recycledWorkers';

function pool(documentsPerWorker: number) {
  let started = 0;
  const ended: number[] = [];
  const workers = new RecycledWorkers(() => ++started, (worker) => ended.push(worker), documentsPerWorker);
  const open = () => {
    const life = { released: false };
    const worker = workers.open((w) => ({ life, result: w }));
    return { worker, release: () => (life.released = true) };
  };
  return { workers, open, started: () => started, ended };
}

describe('recycled renderer workers', () => {
  it('serves a fixed number of documents per worker, starting the next one ahead', () => {
    const { open, started } = pool(4);
    expect(started()).toBe(1); // ready before the first preview asks for it
    const served = [1, 2, 3].map(() => open().worker);
    expect(served).toEqual([1, 1, 1]);
    expect(started()).toBe(2); // the successor loads while the fourth document is drawn
    expect(open().worker).toBe(1);
    expect([open().worker, open().worker]).toEqual([2, 2]);
    expect(started()).toBe(2);
  });

  it('ends a retired worker only once every document it served has been let go', () => {
    const { open, ended, workers } = pool(2);
    const first = open();
    const second = open();
    first.release();
    open(); // worker 2 takes over; worker 1 still has a document in use
    expect(ended).toEqual([]);
    second.release();
    expect(ended).toEqual([]); // noticed at the next opening, not by a timer
    open();
    expect(ended).toEqual([1]);
    expect(workers.alive).toBe(2);
  });

  it('keeps a bounded number of workers over an evening of previews', () => {
    const { open, workers, started, ended } = pool(20);
    let previous: { release: () => void } | null = null;
    for (let preview = 0; preview < 1000; preview++) {
      const document = open();
      previous?.release();
      previous = document;
      expect(workers.alive).toBeLessThanOrEqual(3);
    }
    expect(started()).toBe(51);
    expect(ended.length).toBeGreaterThanOrEqual(48);
  });
});
