import type { WorksheetGenerator } from './generator';

export type GeneratePdf = WorksheetGenerator['generatePdf'];

/**
 * A sheet's `generatePdf` whose drawing code is loaded with its first sheet rather than with the
 * application: the drawing modules and the PDF engine under them are most of the script, and the
 * start of the application has no use for them. The function is the same object for the life of
 * the page, so it can stand in the generator record and in its preview alike. A load that fails
 * (the page's assets replaced under it) is tried again with the next sheet.
 */
export function lazySheet<Module>(load: () => Promise<Module>, pick: (module: Module) => GeneratePdf): GeneratePdf {
  let loading: Promise<GeneratePdf> | null = null;
  return async (params, options) => {
    loading ??= load().then(pick, (failure: unknown) => {
      loading = null;
      throw failure;
    });
    return (await loading)(params, options);
  };
}
