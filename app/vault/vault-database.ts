// The local database: IndexedDB `plume-<kind>-v1`, version 1, one store `vault` with the keys
// `current` (the envelope text), `device-access` (the key that opens the vault on this device)
// and `before-atrium-extraction` (a version-1 vault as it was before its first version-2 save).
//
//   const db = await openVaultDb('calendar');
//   const text = await readCurrent(db);                  // null on first run
//   await writeCurrent(db, text, newText);               // compare-and-swap on the exact text
//
// Every write is one transaction that first compares the stored envelope with the one the
// caller last read or wrote, so two windows can never silently overwrite each other: the
// loser's transaction is aborted and it writes nothing. Any change by another writer counts,
// even to an identical document, because every seal has a fresh IV.
import { VaultError } from './vault-error';

// The vault key held on this device, so the vault opens without a passphrase.
export interface DeviceAccess {
  // AES-GCM 256, encrypt and decrypt, never extractable.
  key: CryptoKey;
  // Base64 of the salt the key was derived with.
  salt: string;
}

export interface WriteOptions {
  // The envelope of a version-1 vault, kept once under `before-atrium-extraction`.
  legacyCopy?: string;
  // Left alone when absent; removed when null; stored when given.
  deviceAccess?: DeviceAccess | null;
}

const STORE = 'vault';
const CURRENT = 'current';
const DEVICE_ACCESS = 'device-access';
const BEFORE_EXTRACTION = 'before-atrium-extraction';

const CANNOT_OPEN = 'Cannot open local storage';
const OPEN_BLOCKED = 'Close other app windows and try again';
const CANNOT_READ = 'Cannot read local storage';
const CANNOT_READ_DEVICE_ACCESS = 'Cannot read device access';
const CONFLICT = 'Another window changed this vault. Lock and unlock to reload it.';
const SAVE_FAILED = 'Save failed. Check free space and export a backup.';
const VAULT_CHANGED = 'The vault changed. Reopen it and try again.';

export function vaultDbName(kind: string): string {
  return `plume-${kind}-v1`;
}

export function openVaultDb(kind: string): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = indexedDB.open(vaultDbName(kind), 1);
    } catch {
      reject(new VaultError(CANNOT_OPEN));
      return;
    }
    let settled = false;
    request.onupgradeneeded = () => {
      request.result.createObjectStore(STORE);
    };
    request.onsuccess = () => {
      // Refused as blocked already: the caller has moved on, so the late connection is closed.
      if (settled) request.result.close();
      else resolve(request.result);
      settled = true;
    };
    request.onerror = () => {
      if (!settled) reject(new VaultError(CANNOT_OPEN));
      settled = true;
    };
    request.onblocked = () => {
      if (!settled) reject(new VaultError(OPEN_BLOCKED));
      settled = true;
    };
  });
}

// Runs one transaction on the store. `work` places the requests; the promise settles when the
// transaction completes (with what `work`'s requests left in `result`) or aborts (with
// `failure()`, asked at that moment so a conflict seen inside can choose the message).
function transact<T>(
  db: IDBDatabase,
  mode: IDBTransactionMode,
  failure: () => string,
  work: (store: IDBObjectStore, transaction: IDBTransaction, done: (value: T) => void) => void,
): Promise<T> {
  return new Promise((resolve, reject) => {
    let transaction: IDBTransaction;
    try {
      transaction = db.transaction(STORE, mode);
    } catch {
      reject(new VaultError(failure()));
      return;
    }
    let result: T | undefined;
    transaction.oncomplete = () => resolve(result as T);
    transaction.onabort = () => reject(new VaultError(failure()));
    try {
      work(transaction.objectStore(STORE), transaction, (value) => {
        result = value;
      });
    } catch {
      abort(transaction);
    }
  });
}

// Aborts unless the transaction has finished or is aborting already.
function abort(transaction: IDBTransaction): void {
  try {
    transaction.abort();
  } catch (error) {
    if (!(error instanceof DOMException && error.name === 'InvalidStateError')) throw error;
  }
}

// `current` holds text; anything else there is no envelope.
function storedText(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

function readKey(db: IDBDatabase, key: string, failure: string): Promise<unknown> {
  return transact<unknown>(
    db,
    'readonly',
    () => failure,
    (store, _transaction, done) => {
      const request = store.get(key);
      request.onsuccess = () => done(request.result);
    },
  );
}

export async function readCurrent(db: IDBDatabase): Promise<string | null> {
  return storedText(await readKey(db, CURRENT, CANNOT_READ));
}

export async function readDeviceAccess(db: IDBDatabase): Promise<DeviceAccess | null> {
  const value = await readKey(db, DEVICE_ACCESS, CANNOT_READ_DEVICE_ACCESS);
  if (typeof value !== 'object' || value === null) return null;
  const { key, salt } = value as Partial<Record<keyof DeviceAccess, unknown>>;
  if (!(key instanceof CryptoKey) || typeof salt !== 'string') return null;
  return { key, salt };
}

// A key whose bytes could be read back must never be stored.
function checkDeviceAccess(access: DeviceAccess | null | undefined): void {
  if (access && access.key.extractable) {
    throw new TypeError('device access needs a key that cannot be extracted');
  }
}

function placeDeviceAccess(store: IDBObjectStore, access: DeviceAccess | null): void {
  if (access === null) store.delete(DEVICE_ACCESS);
  else store.put({ key: access.key, salt: access.salt }, DEVICE_ACCESS);
}

// Replaces `current` with `next` when it still holds exactly `expected` (null: nothing stored).
//
// `next` may still be in the making (a vault being sealed): the stored text is then read and
// compared while it is made, in the same transaction that writes it, so the compare costs the
// save no time and nobody can write in between. When making it fails, its error is the
// answer, as if it had been made before the write began.
export async function writeCurrent(
  db: IDBDatabase,
  expected: string | null,
  next: string | PromiseLike<string>,
  options: WriteOptions = {},
): Promise<void> {
  const { legacyCopy, deviceAccess } = options;
  checkDeviceAccess(deviceAccess);
  let text = typeof next === 'string' ? next : undefined;
  let failure: { error: unknown } | undefined;
  const made =
    typeof next === 'string'
      ? undefined
      : Promise.resolve(next).then(
          (value) => {
            text = value;
          },
          (error: unknown) => {
            failure = { error };
          },
        );
  let conflict = false;
  const written = transact<void>(
    db,
    'readwrite',
    () => (conflict ? CONFLICT : SAVE_FAILED),
    (store, transaction) => {
      const place = (value: string) => {
        try {
          if (legacyCopy !== undefined) {
            const kept = store.getKey(BEFORE_EXTRACTION);
            kept.onsuccess = () => {
              if (kept.result === undefined) store.put(legacyCopy, BEFORE_EXTRACTION);
            };
          }
          store.put(value, CURRENT);
          if (deviceAccess !== undefined) placeDeviceAccess(store, deviceAccess);
        } catch {
          abort(transaction);
        }
      };
      // A transaction stays open only while it has requests, so until the text is ready it
      // keeps asking a question that reads no value.
      const whenMade = () => {
        if (failure) abort(transaction);
        else if (text !== undefined) place(text);
        else store.count(CURRENT).onsuccess = whenMade;
      };
      const stored = store.get(CURRENT);
      stored.onsuccess = () => {
        if (storedText(stored.result) !== expected) {
          conflict = true;
          abort(transaction);
          return;
        }
        whenMade();
      };
    },
  );
  try {
    await written;
  } catch (error) {
    await made;
    if (failure) throw failure.error;
    throw error;
  }
}

// Stores (or, with null, removes) the device access entry while `current` is still exactly
// `expected`.
export async function setDeviceAccess(
  db: IDBDatabase,
  expected: string,
  access: DeviceAccess | null,
): Promise<void> {
  checkDeviceAccess(access);
  return transact<void>(
    db,
    'readwrite',
    () => VAULT_CHANGED,
    (store, transaction) => {
      const stored = store.get(CURRENT);
      stored.onsuccess = () => {
        if (storedText(stored.result) !== expected) {
          abort(transaction);
          return;
        }
        try {
          placeDeviceAccess(store, access);
        } catch {
          abort(transaction);
        }
      };
    },
  );
}
