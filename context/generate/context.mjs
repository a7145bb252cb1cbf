#!/usr/bin/env node
// Turns the checked-in configuration and grants into the compiled-in context table of the host:
// settings of the build (the service base address, the update key) are filled in here, the
// grants are resolved into one row per command, and nothing is left to read at run time.
//
// node context.mjs --app app.json --grants grants.json --service-base URL --updater-pubkey KEY
//                  --icon FILE.rgba --out DIR [--updater-pubkey-file FILE] [--version VERSION]
// (--updater-pubkey-file reads the key from a file made during the build; --version overrides the
// configured version, for test builds of a second release from the same sources.)
import { readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { cppString, parseArgs, writeIfChanged } from './write-if-changed.mjs';

const args = parseArgs(process.argv.slice(2));
const serviceBase = args['service-base'].replace(/\/+$/, '');
const updaterPubkey = args['updater-pubkey-file'] ? readFileSync(args['updater-pubkey-file'], 'utf8').trim() : args['updater-pubkey'];
const settings = { SERVICE_BASE: serviceBase, UPDATER_PUBKEY: updaterPubkey };
const fill = (text) =>
  text.replace(/\$\{([A-Z_]+)\}/g, (_, key) => {
    if (settings[key] === undefined) throw new Error(`unknown build setting ${key}`);
    return settings[key];
  });
const readJson = (path) => JSON.parse(fill(readFileSync(path, 'utf8')));

const app = readJson(args.app);
if (args.version) app.version = args.version;
const grants = readJson(args.grants);
const [window] = app.windows;
if (app.windows.length !== 1) throw new Error('the configuration declares exactly one window');

const grantRows = [];
const scopeRows = [];
for (const permission of grants.permissions) {
  for (const command of permission.commands) grantRows.push({ key: `plugin:${permission.plugin}|${command}`, scope: 0 });
  for (const [command, scope] of Object.entries(permission.scoped ?? {}))
    grantRows.push({ key: `plugin:${permission.plugin}|${command}`, scope });
}
for (const scope of grants.commandScopes) {
  for (const [deny, list] of [[false, scope.allow], [true, scope.deny]])
    for (const entry of list) scopeRows.push({ id: scope.id, plugin: '', deny, ...kindOf(entry) });
}
for (const [plugin, scope] of Object.entries(grants.globalScopes)) {
  for (const [deny, list] of [[false, scope.allow], [true, scope.deny]])
    for (const entry of list) scopeRows.push({ id: 0, plugin, deny, ...kindOf(entry) });
}

function kindOf(entry) {
  if (typeof entry.url === 'string') return { kind: 'ScopeKind::url', pattern: entry.url };
  if (typeof entry.path === 'string') return { kind: 'ScopeKind::path', pattern: entry.path };
  throw new Error(`scope entry needs a url or a path: ${JSON.stringify(entry)}`);
}

const icon = resolve(args.icon);
if (statSync(icon).size !== 32 * 32 * 4) throw new Error(`${icon} must hold 32 x 32 RGBA pixels`);
const out = resolve(args.out);
const s = cppString;
const asm = `  .section .rodata.paxolune_default_icon,"a",@progbits
  .globl paxolune_default_icon_rgba
  .type paxolune_default_icon_rgba, @object
  .balign 16
paxolune_default_icon_rgba:
  .incbin "${icon}"
  .size paxolune_default_icon_rgba, . - paxolune_default_icon_rgba
  .previous
`;
const cpp = `// Generated from ${resolve(args.app)} and ${resolve(args.grants)} by context/generate/context.mjs.
#include "runtime/compiled_context.h"

// The default window icon: 32 x 32 pixels, RGBA, rows from the top.
__asm__(${s(asm)});
extern "C" const unsigned char paxolune_default_icon_rgba[];

namespace paxolune {
namespace {
const CompiledGrant kGrants[] = {
${grantRows.map((g) => `    {${s(g.key)}, ${s(grants.window)}, ${g.scope}},`).join('\n')}
};
const CompiledScopeEntry kScopes[] = {
${scopeRows.map((r) => `    {${r.id}, ${s(r.plugin)}, ${r.deny}, ${r.kind}, ${s(r.pattern)}},`).join('\n')}
};
const char* const kIcons[] = {${app.bundle.icon.map(s).join(', ')}};
}  // namespace

const CompiledContext& compiled_context() {
  static const CompiledContext context{
      .product_name = ${s(app.productName)},
      .version = ${s(app.version)},
      .identifier = ${s(app.identifier)},
      .dev_url = ${s(app.build.devUrl)},
      .frontend_dist = ${s(app.build.frontendDist)},
      .service_base = ${s(serviceBase)},
      .window = {${s(window.label)}, ${s(window.url)}, ${s(window.title)}, ${window.width}, ${window.height}, ${window.minWidth}, ${window.minHeight}},
      .icons = {kIcons, ${app.bundle.icon.length}},
      .updater_config_json = ${s(JSON.stringify(app.plugins.updater))},
      .grants = {kGrants, ${grantRows.length}},
      .scopes = {kScopes, ${scopeRows.length}},
      .default_icon_rgba = {paxolune_default_icon_rgba, 32 * 32 * 4},
  };
  return context;
}
}  // namespace paxolune
`;
writeIfChanged(join(out, 'context_data.cpp'), cpp);
