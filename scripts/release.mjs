#!/usr/bin/env node
// Signs a built executable and publishes it as an update to a release folder that the stand-in serves.
//
//   node scripts/release.mjs keygen --out DIR [--name NAME]
//       Makes a key pair: DIR/NAME.pub holds the public key as the build setting PAXOLUNE_UPDATER_PUBKEY
//       takes it (the base64 text of a minisign public-key file); DIR/NAME.key holds the secret half
//       (mode 0600). Keep the secret half out of the source tree.
//   node scripts/release.mjs publish --key FILE.key --bundle EXECUTABLE --version 0.2.0 --releases DIR
//       [--notes TEXT] [--date ISO] [--target linux-x86_64]
//       Copies the executable to DIR/paxolune-<version>-<target>, writes its signature beside it as
//       "<file>.sig" and writes DIR/manifest.json for the stand-in.
//
// Signatures follow minisign's documented detached form with the prehashed algorithm ("ED": Ed25519
// over the BLAKE2b-512 digest of the file) and a trusted comment that names the file and the time,
// covered by a second, global signature; the comment also names the version and target released. Both the public key and the signature are stored as the
// base64 text of their files, one line each.
import { createHash, createPrivateKey, generateKeyPairSync, randomBytes, sign } from 'node:crypto';
import { copyFileSync, chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';

const b64 = (bytes) => Buffer.from(bytes).toString('base64');
const keyIdText = (id) => Buffer.from(id).reverse().toString('hex').toUpperCase();

/** A fresh key pair: the public key setting and the secret key file's text. */
export function makeKeyPair() {
  const { publicKey, privateKey } = generateKeyPairSync('ed25519');
  const keyId = randomBytes(8);
  const raw = Buffer.from(publicKey.export({ format: 'jwk' }).x, 'base64url');
  const publicFile = `untrusted comment: minisign public key ${keyIdText(keyId)}\n${b64(Buffer.concat([Buffer.from('Ed'), keyId, raw]))}\n`;
  const secret = {
    comment: 'paxolune update signing key: never commit this file',
    keyId: keyId.toString('hex'),
    privateKey: privateKey.export({ format: 'pem', type: 'pkcs8' }),
  };
  return { publicKey: b64(publicFile), secretKey: JSON.stringify(secret, null, 2) + '\n' };
}

/**
 * The signature text (base64 of a minisign signature file) of the bytes. The version and target the
 * bundle is released as are signed into the trusted comment: the host installs a bundle only as the
 * version its signature names, so a genuine older bundle cannot be offered again under a newer number.
 */
export function signBytes(secretKeyText, bytes, fileName, now = new Date(), release = {}) {
  const secret = JSON.parse(secretKeyText);
  const key = createPrivateKey(secret.privateKey);
  const keyId = Buffer.from(secret.keyId, 'hex');
  if (keyId.length !== 8) throw new Error('the secret key file has no 8-byte key id');
  const digest = createHash('blake2b512').update(bytes).digest();
  const signature = sign(null, digest, key);
  let trusted = `timestamp:${Math.floor(now.getTime() / 1000)}\tfile:${fileName}\thashed`;
  for (const [name, value] of [['version', release.version], ['target', release.target]]) {
    if (value === undefined) continue;
    if (!/^[0-9A-Za-z._+-]{1,64}$/.test(value)) throw new Error(`not a ${name} that can be signed: ${value}`);
    trusted += `\t${name}:${value}`;
  }
  const global = sign(null, Buffer.concat([signature, Buffer.from(trusted, 'utf8')]), key);
  const file =
    `untrusted comment: signature from paxolune secret key\n${b64(Buffer.concat([Buffer.from('ED'), keyId, signature]))}\n` +
    `trusted comment: ${trusted}\n${b64(global)}\n`;
  return b64(file);
}

/** Copies, signs and lists the executable in the release folder; answers the bundle's path. */
export function publish({ secretKeyText, bundle, version, releases, notes = '', date = new Date().toISOString(), target = 'linux-x86_64' }) {
  if (!/^v?\d+\.\d+\.\d+([-+][0-9A-Za-z.+-]+)?$/.test(version)) throw new Error(`not a semantic version: ${version}`);
  if (!/^[a-z0-9_-]{1,64}$/.test(target)) throw new Error(`not a target name: ${target}`);
  mkdirSync(releases, { recursive: true });
  const fileName = `paxolune-${version}-${target}`;
  const destination = join(releases, fileName);
  copyFileSync(bundle, destination);
  const signature = signBytes(secretKeyText, readFileSync(destination), fileName, new Date(), { version: version.replace(/^v/, ''), target });
  writeFileSync(`${destination}.sig`, signature + '\n');
  const manifestPath = join(releases, 'manifest.json');
  let platforms = {};
  if (existsSync(manifestPath)) {
    const old = JSON.parse(readFileSync(manifestPath, 'utf8'));
    if (old.version === version && old.platforms && typeof old.platforms === 'object') platforms = old.platforms;
  }
  platforms[target] = { file: fileName };
  writeFileSync(manifestPath, JSON.stringify({ version, pub_date: date, notes, platforms }, null, 2) + '\n');
  return destination;
}

function parseArgs(argv) {
  const out = { _: [] };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i].startsWith('--')) out[argv[i].slice(2)] = argv[++i];
    else out._.push(argv[i]);
  }
  return out;
}

function main() {
  const args = parseArgs(process.argv.slice(2));
  const need = (name) => {
    if (args[name] === undefined) throw new Error(`--${name} is required`);
    return args[name];
  };
  switch (args._[0]) {
    case 'keygen': {
      const out = need('out');
      const name = args.name ?? 'paxolune-update';
      mkdirSync(out, { recursive: true });
      const pair = makeKeyPair();
      writeFileSync(join(out, `${name}.pub`), pair.publicKey + '\n');
      writeFileSync(join(out, `${name}.key`), pair.secretKey, { mode: 0o600 });
      chmodSync(join(out, `${name}.key`), 0o600);
      console.log(`public key (PAXOLUNE_UPDATER_PUBKEY): ${join(out, `${name}.pub`)}`);
      break;
    }
    case 'publish': {
      const destination = publish({
        secretKeyText: readFileSync(need('key'), 'utf8'),
        bundle: need('bundle'),
        version: need('version'),
        releases: need('releases'),
        notes: args.notes ?? '',
        date: args.date,
        target: args.target,
      });
      console.log(`published ${basename(destination)} in ${args.releases}`);
      break;
    }
    default:
      console.error('usage: release.mjs keygen --out DIR [--name NAME] | publish --key FILE --bundle FILE --version V --releases DIR [--notes TEXT]');
      process.exit(2);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  try {
    main();
  } catch (error) {
    console.error(`[release] ${error instanceof Error ? error.message : error}`);
    process.exit(1);
  }
}
