// The page's reading of envelopes in Chromium, whose native Base64 decoder checks the stored
// form's ciphertext: every text is answered as the core answers it whole.
import { afterAll, beforeAll, expect, test } from 'vitest';
import { envelopeCases } from '../../app/vault/envelope-testing';
import { startVaultBrowser, type VaultBrowser } from './support/vault-browser';

let vaultBrowser: VaultBrowser;

beforeAll(async () => {
  vaultBrowser = await startVaultBrowser();
});

afterAll(async () => {
  await vaultBrowser?.close();
});

test('stored and other envelope texts are read as the core reads their text', async () => {
  const context = await vaultBrowser.newContext();
  const page = await vaultBrowser.openPage(context);
  const answers = await page.evaluate(async (cases) => {
    const v = window.vault;
    const core = await v.loadCore();
    const readWhole = core.vault.parseEnvelope.bind(core.vault);
    const out = [];
    for (const { name, text, kind } of cases) {
      let handedOver = 0;
      core.vault.parseEnvelope = (...args) => {
        handedOver++;
        return readWhole(...args);
      };
      let pageAnswer: unknown;
      try {
        const envelope = await v.parseEnvelope(text, kind);
        pageAnswer = { ...envelope, ciphertext: envelope.ciphertext.length };
      } catch (error) {
        pageAnswer = error instanceof v.VaultError ? error.message : String(error);
      } finally {
        core.vault.parseEnvelope = readWhole;
      }
      const whole = readWhole(text, kind);
      const coreAnswer =
        'error' in whole
          ? whole.error
          : { ...whole.envelope, ciphertext: whole.envelope.ciphertext!.length };
      out.push({ name, page: pageAnswer, core: coreAnswer, handedOver });
    }
    return out;
  }, envelopeCases());
  const expected = new Map(envelopeCases().map((c) => [c.name, c.stored ? 0 : 1]));
  for (const { name, page, core, handedOver } of answers) {
    expect(page, name).toEqual(core);
    expect(handedOver, `${name}: handed over whole`).toBe(expected.get(name));
  }
  await context.close();
});

// The native decoder skips whitespace and reads into a buffer of the size the text promises;
// with that, it must accept exactly the texts atob accepts without whitespace, to the same bytes,
// and the check that keeps no bytes must accept the same texts, in one piece or in several.
test('Base64 is decoded as atob decodes it, whitespace refused', async () => {
  const context = await vaultBrowser.newContext();
  const page = await vaultBrowser.openPage(context);
  const differences = await page.evaluate(() => {
    const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
    const others = '=  \n\t!-_é"\\';
    let seed = 7;
    const next = (n: number) => {
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      return seed % n;
    };
    const found: string[] = [];
    for (let k = 0; k < 50_000 && found.length < 5; k++) {
      let text = '';
      for (let i = next(14); i > 0; i--)
        text += next(4) === 0 ? others[next(others.length)] : letters[next(64)];
      let expected: number[] | undefined;
      try {
        expected = /\s/.test(text) ? undefined : Array.from(atob(text), (c) => c.charCodeAt(0));
      } catch {
        expected = undefined;
      }
      const decoded = window.vault.decodeBase64(text);
      const actual = decoded && Array.from(decoded);
      if (JSON.stringify(actual) !== JSON.stringify(expected)) found.push(text);
      if (window.vault.decodedBase64Size(text) !== expected?.length) found.push(`size of ${text}`);
    }
    // Long texts, checked in pieces of 65536 letters: a fault on either side of a piece's end.
    const long = 'QUJD'.repeat(50_000);
    for (const at of [0, 65_535, 65_536, 65_537, 131_071, 131_072, long.length - 1]) {
      for (const letter of ['!', '=', ' ', '-']) {
        const text = long.slice(0, at) + letter + long.slice(at + 1);
        const expected = window.vault.decodeBase64(text)?.length;
        if (window.vault.decodedBase64Size(text) !== expected) found.push(`${letter} at ${at}`);
      }
    }
    for (const text of [long, `${long}QQ==`, `${long}QUI=`, `${long}QUI`, `${long}Q`]) {
      if (window.vault.decodedBase64Size(text) !== window.vault.decodeBase64(text)?.length)
        found.push(`long of ${text.length}`);
    }
    return found;
  });
  expect(differences).toEqual([]);
  await context.close();
});
