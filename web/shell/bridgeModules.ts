// The host's page-side modules that the shell loads on demand (each one a chunk of its own).
// Looked up by name so that the shell still builds where a module is not present yet.
const modules = import.meta.glob(['../bridge/http.ts', '../bridge/keychain.ts', '../bridge/app.ts']);

export async function loadBridgeModule<T>(name: 'http' | 'keychain' | 'app'): Promise<T> {
  const load = modules[`../bridge/${name}.ts`];
  if (!load) throw `bridge module ${name} is not part of this build`;
  return (await load()) as T;
}
