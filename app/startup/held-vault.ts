// The open vault's secrets: its key and salt, held only here and only while the vault is open,
// and the envelope text this page last read or wrote (every write is guarded by it, so another
// window's change is never overwritten). Everything that needs the key asks this object to do
// the work; the key itself never leaves it.
//
//   held.noteStored(await storage.readCurrent());
//   held.open(await newVaultKey(passphrase), null);
//   await held.save(storage, document);          // sealed under the held key
//   await held.protect(storage, newPassphrase);  // sealed under a new one, device access removed
//   held.lock();
import type { PreparedDocument } from '../core/session';
import { envelopeText, parseEnvelope } from '../vault/envelope';
import { newVaultKey, openEnvelope, sealVault, type VaultKey } from '../vault/envelope-crypto';
import { VaultError } from '../vault/vault-error';
import { APP_KIND } from './product';
import { sealAndWrite } from './save-vault';
import { VAULT_LOCKED } from './startup-messages';
import type { VaultStorage } from './vault-storage';

export class HeldVault {
  #key: VaultKey | null = null;
  #stored: string | null = null;
  // A version-1 vault's envelope as it was read: kept as a one-time copy by the first write.
  #legacy: string | null = null;

  // The stored envelope's text as this page last read or wrote it; none when nothing is stored.
  get stored(): string | null {
    return this.#stored;
  }

  get isOpen(): boolean {
    return this.#key !== null;
  }

  // Whether the first write still keeps the version-1 envelope as its copy.
  get keepsLegacyCopy(): boolean {
    return this.#legacy !== null;
  }

  noteStored(text: string | null): void {
    this.#stored = text;
  }

  // Holds the key the stored envelope opened with (or was sealed with). `legacy` is the
  // version-1 envelope text when that is what opened.
  open(key: VaultKey, legacy: string | null): void {
    this.#key = key;
    this.#legacy = legacy;
  }

  lock(): void {
    this.#key = null;
    this.#legacy = null;
  }

  // Seals the document under the held key and writes it over the envelope last seen.
  async save(storage: VaultStorage, document: Uint8Array | PreparedDocument): Promise<void> {
    const key = this.#heldKey(VAULT_LOCKED);
    const legacy = this.#legacy;
    this.#stored = await sealAndWrite(
      storage,
      this.#stored,
      document,
      key,
      legacy === null ? {} : { legacyCopy: legacy },
    );
    this.#legacy = null;
  }

  // Re-encrypts the stored vault under a new passphrase and removes the device access, in one
  // guarded write. `refusal` is thrown when no vault is open or storage changed meanwhile.
  async protect(storage: VaultStorage, passphrase: string, refusal: string): Promise<void> {
    const expected = this.#stored;
    if (expected === null || (await storage.readCurrent()) !== expected) {
      throw new VaultError(refusal);
    }
    const document = await this.#openStored(refusal);
    const key = await newVaultKey(passphrase);
    const text = envelopeText(await sealVault(document, key.key, key.salt, APP_KIND));
    const legacy = this.#legacy;
    await storage.writeCurrent(expected, text, {
      deviceAccess: null,
      ...(legacy === null ? {} : { legacyCopy: legacy }),
    });
    this.#stored = text;
    this.#key = key;
    this.#legacy = null;
  }

  // Keeps the held key in the database, so the vault opens on this device without asking.
  async allowOnDevice(storage: VaultStorage): Promise<void> {
    const stored = this.#stored;
    if (!this.#key || stored === null) return;
    await storage.setDeviceAccess(stored, this.#key);
  }

  // The stored vault sealed again under another passphrase; storage does not change.
  async sealedCopy(passphrase: string, refusal: string): Promise<string> {
    const document = await this.#openStored(refusal);
    const key = await newVaultKey(passphrase);
    return envelopeText(await sealVault(document, key.key, key.salt, APP_KIND));
  }

  async #openStored(refusal: string): Promise<Uint8Array<ArrayBuffer>> {
    const key = this.#heldKey(refusal);
    if (this.#stored === null) throw new VaultError(refusal);
    const opened = await openEnvelope(await parseEnvelope(this.#stored, APP_KIND), key.key);
    return opened.document;
  }

  #heldKey(refusal: string): VaultKey {
    if (!this.#key) throw new VaultError(refusal);
    return this.#key;
  }
}
