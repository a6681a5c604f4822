// The start-up layer's own words: its notices, prompt titles and failure texts.
export const CANNOT_READ_VAULT = 'Cannot read your local vault. Storage may be unavailable.';
export const PASSPHRASES_DIFFER = 'Passphrases do not match';
export const COULD_NOT_CREATE = 'Could not create vault';
export const VAULT_LOCKED = 'Vault is locked';
export const LOCK_SAVE_FAILED = 'Save failed. Your draft is still in memory.';
export const HIDDEN_SAVE_FAILED = 'Could not save your draft';
export const CLOSE_FAILED = 'Could not save before closing. Your draft is still open.';
export const PROTECTION_RACE = 'Another window changed this vault. Reopen it and try again.';
export const PROTECTION_ON_FAILED =
  'Could not turn on password protection. Your space is still open.';
export const PROTECTION_CHANGE_FAILED =
  'Could not change password protection. Reopen the app and try again.';
export const OPEN_FIRST = 'Open your space first';
export const BACKUP_CANCELLED = 'Backup cancelled';
export const TURN_ON_PROTECTION_TITLE = 'Turn on password protection';
export const BACKUP_PASSPHRASE_TITLE = 'Choose a backup passphrase';
export const DEVICE_OPENED_TEXT =
  'Opens automatically on this device. Anyone using this device profile can open your space.';
export const PROTECTED_TEXT = 'Your passphrase is required when opening the app.';

// The failure's own message when it carries one, else the fallback.
export function messageOf(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}
