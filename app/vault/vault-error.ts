// The failure of a vault storage or envelope step; its message is the exact user-facing text
// ("Another window changed this vault. Lock and unlock to reload it.", "Invalid encrypted
// vault", …), so the start-up layer can show it as it is.
export class VaultError extends Error {
  override name = 'VaultError';
}
