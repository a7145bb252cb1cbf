// The preview's documents share one renderer worker, because starting a worker for every preview
// costs more than drawing the page. A worker that has parsed document after document keeps part
// of each in its own heap, though, and over an evening that grew the web process by a fraction
// of a megabyte a preview; a worker's memory all goes back only when the worker ends. So a worker
// serves a fixed number of documents and is then retired: its successor is started while the
// last of those documents is in use, and the old worker ends once every document it served has
// been let go.

/** Whether a document is done with its worker (its release has finished). */
export interface DocumentLife {
  readonly released: boolean;
}

interface WorkerLife<W> {
  worker: W;
  documents: DocumentLife[];
}

export class RecycledWorkers<W> {
  private current: WorkerLife<W> | null = null;
  private next: W | null = null;
  private readonly retired: Array<WorkerLife<W>> = [];

  constructor(
    private readonly start: () => W,
    private readonly end: (worker: W) => void,
    private readonly documentsPerWorker: number,
  ) {
    // The first worker starts now, so a renderer loaded during warm-up has its worker ready
    // (the worker's script parsed) by the time the first preview is drawn.
    this.next = start();
  }

  /** Opens a document with the worker whose turn it is; `open` returns the document's life. */
  open<T>(open: (worker: W) => { life: DocumentLife; result: T }): T {
    if (this.current && this.current.documents.length >= this.documentsPerWorker) {
      this.retired.push(this.current);
      this.current = null;
    }
    this.endReleased();
    const current = (this.current ??= { worker: this.takeNext(), documents: [] });
    const { life, result } = open(current.worker);
    current.documents.push(life);
    if (current.documents.length >= this.documentsPerWorker - 1) this.next ??= this.start();
    return result;
  }

  /** Workers alive now: the current one, the one started ahead, and retired ones still in use. */
  get alive(): number {
    return (this.current ? 1 : 0) + (this.next ? 1 : 0) + this.retired.length;
  }

  private takeNext(): W {
    const worker = this.next ?? this.start();
    this.next = null;
    return worker;
  }

  private endReleased(): void {
    for (let i = this.retired.length - 1; i >= 0; i--) {
      if (this.retired[i].documents.every((document) => document.released)) {
        this.end(this.retired[i].worker);
        this.retired.splice(i, 1);
      }
    }
  }
}
