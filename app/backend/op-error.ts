// Failures on the write road are `OpError` values carrying the exact user-facing message.
import type { OpError } from '../core/session';

export const VAULT_LOCKED = 'Vault is locked';
export const COULD_NOT_SAVE = 'Could not save';
export const UNAVAILABLE_HERE = 'This action is unavailable in this local app';

export function opError(code: OpError['code'], message: string): OpError {
  return { name: 'OpError', code, message };
}

export function isOpError(value: unknown): value is OpError {
  return (
    typeof value === 'object' &&
    value !== null &&
    (value as { name?: unknown }).name === 'OpError' &&
    typeof (value as { message?: unknown }).message === 'string'
  );
}

// An `OpError` unchanged; anything else thrown becomes `invalid` with its message.
export function toOpError(error: unknown): OpError {
  if (isOpError(error)) return error;
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return opError('invalid', message || COULD_NOT_SAVE);
}
