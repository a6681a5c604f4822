import { describe, expect, test, vi } from 'vitest';
import { envelopeText } from '../vault/envelope';
import { couldNotUnlock, newVaultKey, sealVault } from '../vault/envelope-crypto';
import { APP_KIND } from './product';
import { boot } from './boot';
import { lock, returnToDraft } from './lock';
import { idleLockDue } from './lock-triggers';
import { openVault } from './open-vault';
import { lockTool, setProtection } from './protection';
import { createSaveVault } from './save-vault';
import { CLOSE_FAILED, PROTECTION_RACE } from './startup-messages';
import { MemoryStore, testPage } from './startup-testing';

// Every key derivation runs the full 600000 rounds.
vi.setConfig({ testTimeout: 60_000 });

const PASSPHRASE = 'correct horse battery staple';

// First run in a fresh store, then protection turned on from the lock tool: the store then
// holds a protected vault and no device access.
async function protectedStore(): Promise<MemoryStore> {
  const store = new MemoryStore();
  const { startup } = testPage(store);
  await boot(startup);
  const locked = lockTool(startup);
  startup.prompt.first = PASSPHRASE;
  startup.prompt.second = PASSPHRASE;
  startup.prompt.submit();
  await locked;
  return store;
}

describe('opening', () => {
  test('first run creates a device-opened vault that opens again without a question', async () => {
    const store = new MemoryStore();
    const first = testPage(store);
    await boot(first.startup);
    expect(first.startup).toMatchObject({ unlocked: true, protected: false, loading: false });
    expect(store.current).toBe(first.startup.held.stored);
    expect(store.deviceAccess?.key.extractable).toBe(false);

    const again = testPage(store);
    await boot(again.startup);
    expect(again.startup).toMatchObject({ unlocked: true, protected: false, error: '' });
    expect(again.startup.vaultDocument).toEqual(first.startup.vaultDocument);
  });

  test('turning protection on locks; a wrong passphrase is refused and the right one opens', async () => {
    const store = await protectedStore();
    expect(store.deviceAccess).toBeNull();

    const { startup } = testPage(store);
    await boot(startup);
    expect(startup).toMatchObject({ unlocked: false, ready: true, vaultExists: true });
    startup.passphrase = 'not the passphrase';
    await openVault(startup, false);
    expect(startup).toMatchObject({ unlocked: false, error: await couldNotUnlock() });
    expect(startup.inputs()).toEqual({ passphrase: '', repeat: '' });
    startup.passphrase = PASSPHRASE;
    await openVault(startup, false);
    expect(startup).toMatchObject({ unlocked: true, protected: true, error: '', busy: false });
  });

  test.each([
    ['a lock', (page: ReturnType<typeof testPage>) => void lock(page.startup)],
    [
      'the page being hidden',
      (page: ReturnType<typeof testPage>) => {
        page.hidden = true;
      },
    ],
  ])('an unlock still deriving its key keeps nothing after %s', async (_name, interrupt) => {
    const store = await protectedStore();
    const page = testPage(store);
    await boot(page.startup);
    page.startup.passphrase = PASSPHRASE;
    const opening = openVault(page.startup, false);
    interrupt(page);
    await opening;
    expect(page.startup).toMatchObject({ unlocked: false, error: '' });
    expect(page.startup.held.isOpen).toBe(false);
    expect(page.startup.vaultDocument).toBeNull();
  });

  test('the first-run form refuses different or short passphrases and writes nothing', async () => {
    const store = new MemoryStore();
    const { startup } = testPage(store);
    startup.storage = store.storage();
    startup.passphrase = PASSPHRASE;
    startup.repeat = `${PASSPHRASE}!`;
    await openVault(startup, false);
    expect(startup.error).toBe('Passphrases do not match');
    startup.passphrase = startup.repeat = 'too short';
    await openVault(startup, false);
    expect(startup.error).toBe('Use a passphrase of 14–1024 characters');
    expect(store.current).toBeNull();
  });
});

describe('saving and protection', () => {
  test('a save expects the envelope this page holds; another window’s write wins', async () => {
    const store = new MemoryStore();
    const { startup } = testPage(store);
    await boot(startup);
    const saveVault = createSaveVault(startup);
    startup.error = CLOSE_FAILED;
    await saveVault(startup.vaultDocument!);
    expect(startup.error).toBe('');
    expect(startup.held.stored).toBe(store.current);

    store.current = 'written by another window';
    await expect(saveVault(startup.vaultDocument!)).rejects.toThrow(
      'Another window changed this vault. Lock and unlock to reload it.',
    );
    expect(store.current).toBe('written by another window');
  });

  test('a stored version-1 vault opens converted; its envelope is handed over once, with the first save', async () => {
    const version1 = {
      version: 1,
      items: [
        {
          id: 'a1',
          done: false,
          title: 'Dentist',
          body: '',
          date: '2026-02-03T09:30:45.000Z',
          end: '2026-02-03T10:30:00.000Z',
          folder: '',
          updated: '2026-01-20T08:00:00.000Z',
        },
      ],
    };
    const { key, salt } = await newVaultKey(PASSPHRASE);
    const bytes = new TextEncoder().encode(JSON.stringify(version1));
    const store = new MemoryStore();
    store.current = envelopeText(await sealVault(bytes, key, salt, APP_KIND));

    const { startup } = testPage(store);
    await boot(startup);
    startup.passphrase = PASSPHRASE;
    await openVault(startup, false);
    expect(startup).toMatchObject({ unlocked: true, error: '' });
    expect(startup.held.keepsLegacyCopy).toBe(true);
    const opened = JSON.parse(new TextDecoder().decode(startup.vaultDocument!)) as {
      version: number;
      recs: { id: string; title: string; time?: { start: string } }[];
    };
    expect(opened.version).toBe(2);
    // 09:30:45 UTC read on the Ljubljana clock in winter, seconds dropped.
    expect(opened.recs.find((r) => r.id === 'item:a1')).toMatchObject({
      title: 'Dentist',
      time: { start: '2026-02-03T10:30:00' },
    });

    const version1Envelope = store.current;
    const saveVault = createSaveVault(startup);
    await saveVault(startup.vaultDocument!);
    await saveVault(startup.vaultDocument!);
    expect(store.legacyCopy).toBe(version1Envelope);
    expect(startup.held.keepsLegacyCopy).toBe(false);
  });

  test('protection changes racing another window keep the mode and say so', async () => {
    const store = new MemoryStore();
    const { startup } = testPage(store);
    await boot(startup);
    store.current = 'written by another window';

    const turningOn = setProtection(startup, true);
    startup.prompt.first = startup.prompt.second = PASSPHRASE;
    startup.prompt.submit();
    await turningOn;
    expect(startup).toMatchObject({
      protected: false,
      protectionError: PROTECTION_RACE,
      protectionChanging: false,
      busy: false,
      locking: false,
    });
    expect(store.deviceAccess).not.toBeNull();
  });

  test('turning protection off stores the held key, guarded by the envelope', async () => {
    const store = await protectedStore();
    const { startup } = testPage(store);
    await boot(startup);
    startup.passphrase = PASSPHRASE;
    await openVault(startup, false);

    await setProtection(startup, false);
    expect(startup).toMatchObject({ protected: false, protectionError: '' });
    expect(store.deviceAccess?.key.extractable).toBe(false);
    const again = testPage(store);
    await boot(again.startup);
    expect(again.startup.unlocked).toBe(true);

    store.current = 'written by another window';
    store.deviceAccess = null;
    startup.protected = true;
    await setProtection(startup, false);
    expect(startup).toMatchObject({
      protected: true,
      protectionError: 'The vault changed. Reopen it and try again.',
    });
  });

  test('cancelling the prompt changes nothing', async () => {
    const store = new MemoryStore();
    const page = testPage(store);
    await boot(page.startup);
    const before = store.current;
    const asking = lockTool(page.startup);
    page.startup.prompt.cancel();
    await asking;
    expect(store.current).toBe(before);
    expect(page.startup).toMatchObject({ protected: false, unlocked: true, error: '' });
    expect(page.reloads).toBe(0);
  });
});

describe('locking', () => {
  test('a lock whose save fails keeps the vault open behind the curtain', async () => {
    const store = new MemoryStore();
    const page = testPage(store);
    await boot(page.startup);
    page.startup.workspace = {
      flush: () =>
        Promise.reject(new Error('Vault is full. Export a backup before removing items.')),
      showSettings: () => undefined,
      closeSettings: () => undefined,
      setPreference: () => undefined,
    };
    await lock(page.startup);
    expect(page.startup).toMatchObject({
      locking: true,
      error: 'Vault is full. Export a backup before removing items.',
    });
    expect(page.startup.held.isOpen).toBe(true);
    await lock(page.startup); // a second trigger while the curtain is up does nothing
    expect(page.reloads).toBe(0);
    returnToDraft(page.startup);
    expect(page.startup).toMatchObject({ locking: false, error: '', unlocked: true });

    page.startup.workspace = null;
    await lock(page.startup);
    expect(page.reloads).toBe(1);
    expect(page.startup.held.isOpen).toBe(false);
  });

  test.each([
    ['protected, 300 s idle', true, true, 300_000, true],
    ['protected, a moment short', true, true, 299_999, false],
    ['device-opened', false, true, 600_000, false],
    ['not unlocked', true, false, 600_000, false],
  ])('idle check: %s', (_name, isProtected, unlocked, idle, due) => {
    const { startup } = testPage(new MemoryStore());
    startup.protected = isProtected;
    startup.unlocked = unlocked;
    startup.lastActivity = 5_000;
    expect(idleLockDue(startup, 5_000 + idle)).toBe(due);
  });
});
