// The local database as the start-up layer uses it: one connection per page load, opened at
// boot and closed when the layer is torn down. An interface, so the layer's logic can run
// against an in-memory store as well.
import {
  openVaultDb,
  readCurrent,
  readDeviceAccess,
  setDeviceAccess,
  writeCurrent,
  type DeviceAccess,
  type WriteOptions,
} from '../vault/vault-database';

export interface VaultStorage {
  readCurrent(): Promise<string | null>;
  readDeviceAccess(): Promise<DeviceAccess | null>;
  // Compare-and-swap on the exact stored text (null: nothing stored); `next` may be still in
  // the making (see vault-database's writeCurrent).
  writeCurrent(
    expected: string | null,
    next: string | PromiseLike<string>,
    options?: WriteOptions,
  ): Promise<void>;
  setDeviceAccess(expected: string, access: DeviceAccess | null): Promise<void>;
  close(): void;
}

export async function openVaultStorage(kind: string): Promise<VaultStorage> {
  const db = await openVaultDb(kind);
  return {
    readCurrent: () => readCurrent(db),
    readDeviceAccess: () => readDeviceAccess(db),
    writeCurrent: (expected, next, options) => writeCurrent(db, expected, next, options),
    setDeviceAccess: (expected, access) => setDeviceAccess(db, expected, access),
    close: () => db.close(),
  };
}
