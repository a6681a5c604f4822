// The vault's envelope and local database in Chromium, with real WebCrypto and IndexedDB:
// sealing and opening, tampering, compare-and-swap between two pages, device access.
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { startVaultBrowser, type VaultBrowser } from './support/vault-browser';

const PASSPHRASE = 'correct horse battery staple';
const DOCUMENT =
  '{"version":2,"recs":[],"bodies":[],"activity":[],"meta":{"schemaVersion":4},"prefs":{}}';

let vaultBrowser: VaultBrowser;
let context: BrowserContext;
let page: Page;

beforeAll(async () => {
  vaultBrowser = await startVaultBrowser();
});

afterAll(async () => {
  await vaultBrowser?.close();
});

beforeEach(async () => {
  context = await vaultBrowser.newContext();
  page = await vaultBrowser.openPage(context);
});

afterEach(async () => {
  await context?.close();
});

describe('envelope', () => {
  test('seals a document twice with fresh IVs; both open to the same checked bytes', async () => {
    const result = await page.evaluate(
      async ({ document, passphrase }) => {
        const v = window.vault;
        const bytes = new TextEncoder().encode(document);
        const { key, salt } = await v.newVaultKey(passphrase);
        const first = await v.sealVault(bytes, key, salt, 'calendar');
        const second = await v.sealVault(bytes, key, salt, 'calendar');
        const text = v.envelopeText(first);
        const parsed = await v.parseEnvelope(text, 'calendar');
        const again = await v.deriveVaultKey(passphrase, parsed.salt);
        const opened = await v.openEnvelope(parsed, again);
        const openedSecond = await v.openEnvelope(second, key);
        return {
          text,
          differ: first.iv !== second.iv && first.ciphertext !== second.ciphertext,
          opened: new TextDecoder().decode(opened.document),
          version: opened.version,
          second: new TextDecoder().decode(openedSecond.document),
          extractable: key.extractable,
          usages: [...key.usages].sort(),
        };
      },
      { document: DOCUMENT, passphrase: PASSPHRASE },
    );
    expect(result.text).toMatch(
      /^\{"version":1,"app":"calendar","kdf":"PBKDF2-SHA256","iterations":600000,"salt":"[A-Za-z0-9+/]{22}==","iv":"[A-Za-z0-9+/]{16}","ciphertext":"[A-Za-z0-9+/]+=*"\}$/,
    );
    expect(result.differ).toBe(true);
    expect(result.opened).toBe(DOCUMENT);
    expect(result.second).toBe(DOCUMENT);
    expect(result.version).toBe(2);
    expect(result.extractable).toBe(false);
    expect(result.usages).toEqual(['decrypt', 'encrypt']);
  });

  test('changing any member or any byte of the ciphertext makes opening fail', async () => {
    const result = await page.evaluate(
      async ({ document, passphrase }) => {
        const v = window.vault;
        const { key, salt } = await v.newVaultKey(passphrase);
        const envelope = await v.sealVault(
          new TextEncoder().encode(document),
          key,
          salt,
          'calendar',
        );
        const text = v.envelopeText(envelope);
        // Flips one bit of a Base64 text's decoded bytes.
        const flipped = (base64: string, index: number) => {
          const bytes = v.decodeBase64(base64)!;
          bytes[index]! ^= 1;
          return v.encodeBase64(bytes);
        };
        const open = (changed: string) =>
          v.outcome(async () => v.openEnvelope(await v.parseEnvelope(changed, 'calendar'), key));
        const swap = (member: string, value: unknown) =>
          open(JSON.stringify({ ...JSON.parse(text), [member]: value }));
        const members = {
          version: await swap('version', 2),
          app: await swap('app', 'notes'),
          kdf: await swap('kdf', 'PBKDF2-SHA512'),
          iterations: await swap('iterations', 600001),
          salt: await swap('salt', flipped(envelope.salt, 0)),
          iv: await swap('iv', flipped(envelope.iv, 11)),
          tag: await swap('ciphertext', flipped(envelope.ciphertext, 0)),
          untouched: await open(text),
        };
        // The opening also fails when the key is right but the associated data differs.
        const appOnly = await v.outcome(() => v.openEnvelope({ ...envelope, app: 'notes' }, key));
        const cipherBytes = v.decodeBase64(envelope.ciphertext)!.length;
        const passingBytes: number[] = [];
        for (let i = 0; i < cipherBytes; i++) {
          const changed = { ...envelope, ciphertext: flipped(envelope.ciphertext, i) };
          if ((await v.outcome(() => v.openEnvelope(changed, key))) === 'ok') passingBytes.push(i);
        }
        const wrongKey = await v.deriveVaultKey('correct horse battery stapler', salt);
        return {
          members,
          appOnly,
          cipherBytes,
          passingBytes,
          wrongKey: await v.outcome(() => v.openEnvelope(envelope, wrongKey)),
        };
      },
      { document: DOCUMENT, passphrase: PASSPHRASE },
    );
    const unlock = 'Could not unlock. Check your passphrase or restore a valid backup.';
    expect(result.members).toEqual({
      version: 'Unsupported backup for this app',
      app: 'Unsupported backup for this app',
      kdf: 'Unsupported backup for this app',
      iterations: 'Unsupported backup for this app',
      salt: unlock,
      iv: unlock,
      tag: unlock,
      untouched: 'ok',
    });
    expect(result.appOnly).toBe(unlock);
    expect(result.cipherBytes).toBe(new TextEncoder().encode(DOCUMENT).length + 16);
    expect(result.passingBytes).toEqual([]);
    expect(result.wrongKey).toBe(unlock);
  });

  test('refuses a weak passphrase, a failing document and one over 5 MiB', async () => {
    const result = await page.evaluate(
      async ({ document, passphrase }) => {
        const v = window.vault;
        const { key, salt } = await v.newVaultKey(passphrase);
        const seal = (text: string) =>
          v.outcome(() => v.sealVault(new TextEncoder().encode(text), key, salt, 'calendar'));
        // The same document padded inside `prefs` to exactly `size` bytes.
        const sized = (size: number) => {
          const empty = document.replace('"prefs":{}', '"prefs":{"pad":""}');
          return empty.replace('"pad":""', `"pad":"${'x'.repeat(size - empty.length)}"`);
        };
        return {
          short: await v.outcome(() => v.newVaultKey('x'.repeat(13))),
          long: await v.outcome(() => v.newVaultKey('x'.repeat(1025))),
          // 14 UTF-16 code units, though more bytes.
          fourteen: await v.outcome(() => v.newVaultKey('ključ-ključ-čž')),
          anyLengthUnlocks: await v.outcome(() => v.deriveVaultKey('', salt)),
          invalid: await seal(document.replace('"bodies":[]', '"bodies":[["note:x","hi"]]')),
          notJson: await seal('{"version":2'),
          full: await seal(sized(5242880)),
          over: await seal(sized(5242881)),
        };
      },
      { document: DOCUMENT, passphrase: PASSPHRASE },
    );
    expect(result).toEqual({
      short: 'Use a passphrase of 14–1024 characters',
      long: 'Use a passphrase of 14–1024 characters',
      fourteen: 'ok',
      anyLengthUnlocks: 'ok',
      invalid: 'Invalid body',
      notJson: 'incomplete JSON',
      full: 'ok',
      over: 'Vault is full. Export a backup before removing items.',
    });
  });

  test('refuses bad envelope text before any decryption, with the exact words', async () => {
    const refusals = await page.evaluate(async () => {
      const v = window.vault;
      const valid = {
        version: 1,
        app: 'calendar',
        kdf: 'PBKDF2-SHA256',
        iterations: 600000,
        salt: 'MDEyMzQ1Njc4OWFiY2RlZg==',
        iv: 'dHdlbHZlIGJ5dGVz',
        ciphertext: 'c2l4dGVlbiBieXRlcyEhIQ==',
      };
      const parse = (text: string) => v.outcome(() => v.parseEnvelope(text, 'calendar'));
      return [
        await parse(' '.repeat(8388609)),
        await parse('{'),
        await parse(JSON.stringify({ ...valid, extra: 1 })),
        await parse(JSON.stringify({ ...valid, iterations: 600001 })),
        await parse(JSON.stringify({ ...valid, salt: 'MDEyMzQ1Njc4OWFiY2RlZg*=' })),
        await parse(JSON.stringify({ ...valid, iv: 'dHdlbHZlIGJ5dGU=' })),
        await parse(JSON.stringify(valid)),
      ];
    });
    expect(refusals).toEqual([
      'Backup exceeds 8 MB',
      'incomplete JSON',
      'Unexpected backup fields',
      'Unsupported backup for this app',
      'Invalid encrypted vault',
      'Invalid encrypted vault',
      'ok',
    ]);
  });
});

describe('local database', () => {
  test('two pages of one profile: the stale writer gets the conflict and writes nothing', async () => {
    const other = await vaultBrowser.openPage(context);
    const write = (on: Page, expected: string | null, next: string) =>
      on.evaluate(
        async ({ expected, next }) => {
          const v = window.vault;
          const db = await v.openVaultDb('calendar');
          try {
            return await v.outcome(() => v.writeCurrent(db, expected, next));
          } finally {
            db.close();
          }
        },
        { expected, next },
      );
    const read = (on: Page) =>
      on.evaluate(async () => {
        const db = await window.vault.openVaultDb('calendar');
        try {
          return await window.vault.readCurrent(db);
        } finally {
          db.close();
        }
      });

    expect(await read(page)).toBeNull();
    expect(await write(page, null, 'first')).toBe('ok');
    const conflict = 'Another window changed this vault. Lock and unlock to reload it.';
    // A second window creating a vault at the same moment loses.
    expect(await write(other, null, 'other first')).toBe(conflict);
    expect(await read(other)).toBe('first');
    expect(await write(other, 'first', 'second')).toBe('ok');
    // The first page still holds 'first': stale.
    expect(await write(page, 'first', 'third')).toBe(conflict);
    expect(await read(page)).toBe('second');
    // Comparison is of the exact text.
    expect(await write(page, 'second ', 'third')).toBe(conflict);
    expect(await write(page, 'second', 'third')).toBe('ok');
    expect(await read(other)).toBe('third');
  });

  test('a text still being made: written when ready, the compare held meanwhile, its failure first', async () => {
    const result = await page.evaluate(async () => {
      const v = window.vault;
      const db = await v.openVaultDb('calendar');
      const later = <T>(value: T, ms: number) =>
        new Promise<T>((resolve) => setTimeout(() => resolve(value), ms));
      const failing = (ms: number) =>
        new Promise<string>((_, reject) =>
          setTimeout(() => reject(new v.VaultError('sealing failed')), ms),
        );
      try {
        const outcomes = [
          await v.outcome(() => v.writeCurrent(db, null, later('one', 50))),
          // Another writer waits for the held transaction, then finds 'one' and writes.
          await Promise.all([
            v.outcome(() => v.writeCurrent(db, 'one', later('two', 80))),
            v.outcome(() => v.writeCurrent(db, 'one', 'stale')),
          ]),
          await v.outcome(() => v.writeCurrent(db, 'stale', later('x', 10))),
          // Failing to make the text is the answer, before the conflict it would also meet.
          await v.outcome(() => v.writeCurrent(db, 'two', failing(30))),
          await v.outcome(() => v.writeCurrent(db, 'stale', failing(30))),
        ];
        return { outcomes, stored: await v.readCurrent(db) };
      } finally {
        db.close();
      }
    });
    const conflict = 'Another window changed this vault. Lock and unlock to reload it.';
    expect(result).toEqual({
      outcomes: ['ok', ['ok', conflict], conflict, 'sealing failed', 'sealing failed'],
      stored: 'two',
    });
  });

  test('the store, its keys and the one-time copy of a version-1 vault', async () => {
    const result = await page.evaluate(async () => {
      const v = window.vault;
      const db = await v.openVaultDb('calendar');
      await v.writeCurrent(db, null, 'v1 envelope');
      await v.writeCurrent(db, 'v1 envelope', 'v2 envelope a', { legacyCopy: 'v1 envelope' });
      await v.writeCurrent(db, 'v2 envelope a', 'v2 envelope b', { legacyCopy: 'later copy' });
      db.close();
      // Read back without the module, as the raw database holds it.
      const raw = await new Promise<IDBDatabase>((resolve, reject) => {
        const request = indexedDB.open('plume-calendar-v1');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const store = raw.transaction('vault').objectStore('vault');
      const entries = await new Promise<[IDBValidKey[], unknown[]]>((resolve) => {
        const keys = store.getAllKeys();
        const values = store.getAll();
        values.onsuccess = () => resolve([keys.result, values.result]);
      });
      const shape = {
        version: raw.version,
        stores: [...raw.objectStoreNames],
        keyPath: store.keyPath,
        indexes: store.indexNames.length,
        entries,
      };
      raw.close();
      return shape;
    });
    expect(result).toEqual({
      version: 1,
      stores: ['vault'],
      keyPath: null,
      indexes: 0,
      entries: [
        ['before-atrium-extraction', 'current'],
        ['v1 envelope', 'v2 envelope b'],
      ],
    });
  });

  test('device access is a non-extractable key that still decrypts after a reload', async () => {
    const stored = await page.evaluate(
      async ({ document, passphrase }) => {
        const v = window.vault;
        const { key, salt } = await v.newVaultKey(passphrase);
        const text = v.envelopeText(
          await v.sealVault(new TextEncoder().encode(document), key, salt, 'calendar'),
        );
        const db = await v.openVaultDb('calendar');
        await v.writeCurrent(db, null, text, { deviceAccess: { key, salt } });
        db.close();
        return text;
      },
      { document: DOCUMENT, passphrase: PASSPHRASE },
    );
    await page.reload();
    await page.waitForFunction(() => 'vault' in window);
    const reopened = await page.evaluate(async () => {
      const v = window.vault;
      const db = await v.openVaultDb('calendar');
      const text = await v.readCurrent(db);
      const access = await v.readDeviceAccess(db);
      db.close();
      if (!text || !access) return { missing: true };
      const envelope = await v.parseEnvelope(text, 'calendar');
      const opened = await v.openEnvelope(envelope, access.key);
      const exported = await crypto.subtle.exportKey('raw', access.key).then(
        () => 'exported',
        (error: unknown) => (error instanceof DOMException ? error.name : String(error)),
      );
      return {
        document: new TextDecoder().decode(opened.document),
        sameSalt: access.salt === envelope.salt,
        extractable: access.key.extractable,
        algorithm: access.key.algorithm,
        usages: [...access.key.usages].sort(),
        exported,
      };
    });
    expect(reopened).toEqual({
      document: DOCUMENT,
      sameSalt: true,
      extractable: false,
      algorithm: { name: 'AES-GCM', length: 256 },
      usages: ['decrypt', 'encrypt'],
      exported: 'InvalidAccessError',
    });
    expect(stored).toMatch(/^\{"version":1,/);
  });

  test('device access changes: guarded by the stored text, left alone unless asked', async () => {
    const result = await page.evaluate(async () => {
      const v = window.vault;
      const db = await v.openVaultDb('calendar');
      const { key, salt } = await v.newVaultKey('a passphrase of some length');
      const access = () => v.readDeviceAccess(db).then((a) => (a ? a.salt : null));
      const steps: Record<string, unknown> = {};
      await v.writeCurrent(db, null, 'one', { deviceAccess: { key, salt } });
      steps.created = await access();
      await v.writeCurrent(db, 'one', 'two');
      steps.absentLeavesIt = await access();
      steps.stale = await v.outcome(() => v.setDeviceAccess(db, 'one', null));
      steps.afterStale = await access();
      steps.cleared = await v.outcome(() => v.setDeviceAccess(db, 'two', null));
      steps.afterClear = await access();
      steps.set = await v.outcome(() => v.setDeviceAccess(db, 'two', { key, salt }));
      steps.afterSet = await access();
      await v.writeCurrent(db, 'two', 'three', { deviceAccess: null });
      steps.nullRemoves = await access();
      const extractable = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, true, [
        'encrypt',
        'decrypt',
      ]);
      steps.extractableRefused = await v
        .setDeviceAccess(db, 'three', { key: extractable, salt })
        .then(
          () => 'stored',
          (error: unknown) => (error instanceof TypeError ? 'refused' : String(error)),
        );
      steps.afterRefusal = await access();
      db.close();
      return { steps, salt };
    });
    expect(result.steps).toEqual({
      created: result.salt,
      absentLeavesIt: result.salt,
      stale: 'The vault changed. Reopen it and try again.',
      afterStale: result.salt,
      cleared: 'ok',
      afterClear: null,
      set: 'ok',
      afterSet: result.salt,
      nullRemoves: null,
      extractableRefused: 'refused',
      afterRefusal: null,
    });
  });
});
