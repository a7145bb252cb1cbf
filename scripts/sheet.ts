// Development tool: renders a sheet to a PDF file with the application's own generator code.
//   npm run sheet -- arithmetic --params '{"seed":1}' [--answer] [--name 小明] [--date 2026-12-17]
//                    [--font PATH | --no-font] [--content-base URL | --no-pictures] [--quiet] --out sheet.pdf
import { writeFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { renderSheet } from './sheetTool';

const usage =
  'usage: npm run sheet -- <code> --out FILE [--params JSON] [--answer] [--name NAME] [--date YYYY-MM-DD]\n' +
  '       [--font PATH | --no-font] [--content-base URL | --no-pictures] [--quiet]';

async function main(): Promise<number> {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: {
      params: { type: 'string' },
      answer: { type: 'boolean' },
      name: { type: 'string' },
      date: { type: 'string' },
      out: { type: 'string' },
      font: { type: 'string' },
      'no-font': { type: 'boolean' },
      'content-base': { type: 'string' },
      'no-pictures': { type: 'boolean' },
      quiet: { type: 'boolean' },
      help: { type: 'boolean' },
    },
  });
  if (values.help || positionals.length !== 1 || !values.out) {
    console.error(usage);
    return values.help ? 0 : 2;
  }
  let params: unknown = {};
  if (values.params !== undefined) {
    try {
      params = JSON.parse(values.params);
    } catch (error) {
      console.error(`--params is not JSON: ${(error as Error).message}`);
      return 2;
    }
  }
  if (values.quiet) {
    console.info = () => {};
    console.warn = () => {};
  }
  const result = await renderSheet({
    code: positionals[0],
    params,
    answer: values.answer ?? false,
    name: values.name,
    date: values.date,
    fontPath: values['no-font'] ? null : values.font,
    contentBase: values['no-pictures'] ? false : values['content-base'],
  });
  writeFileSync(values.out, result.bytes);
  process.stdout.write(
    `[sheet] wrote ${values.out}: ${result.pageCount} page(s), ${result.bytes.length} bytes, font ${result.fontPath ?? 'none'}\n`,
  );
  // A sheet without some of its pictures is written for a look, but the run does not pass as whole.
  if (result.incomplete && !values['no-pictures']) {
    process.stderr.write('[sheet] incomplete: some pictures could not be had (see the warnings above)\n');
    return 3;
  }
  return 0;
}

main().then(
  (code) => process.exit(code),
  (error) => {
    console.error(`[sheet] ${error instanceof Error ? error.message : String(error)}`);
    process.exit(1);
  },
);
