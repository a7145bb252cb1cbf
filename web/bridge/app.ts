// The application's identity as the host reports it (the one configured version and name).
import { invoke } from './invoke';

/** The configured version, for example "0.1.8". */
export function getVersion(): Promise<string> {
  return invoke<string>('plugin:app|version');
}

/** The product name, "禾萤". */
export function getName(): Promise<string> {
  return invoke<string>('plugin:app|name');
}

/** The reverse-domain identifier that names the per-user application folders. */
export function getIdentifier(): Promise<string> {
  return invoke<string>('plugin:app|identifier');
}
