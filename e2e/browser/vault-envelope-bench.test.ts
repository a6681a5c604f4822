// Sealing and opening a 5 MiB vault in Chromium, against floors measured in the same page:
// AES-GCM alone over the same bytes, and JSON.parse of the same document. Prints the medians
// and ratios; run with VEMO_BENCH=1 (it asserts no times).
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { startVaultBrowser, type VaultBrowser } from './support/vault-browser';

let vaultBrowser: VaultBrowser;
let context: BrowserContext;
let page: Page;

beforeAll(async () => {
  if (!process.env.VEMO_BENCH) return;
  vaultBrowser = await startVaultBrowser();
  context = await vaultBrowser.newContext();
  page = await vaultBrowser.openPage(context);
});

afterAll(async () => {
  await vaultBrowser?.close();
});

test.skipIf(!process.env.VEMO_BENCH)('seal and open a 5 MiB vault', async () => {
  const result = await page.evaluate(async () => {
    const v = window.vault;
    const core = await v.loadCore();
    // The baseline records and notes with bodies, filled to just under 5 MiB.
    const recs: Record<string, unknown>[] = core.records.newVault();
    const bodies: [string, string][] = [];
    const body = 'Agenda, notes and follow-ups for the planning meeting. '.repeat(36);
    const documentText = () =>
      JSON.stringify({
        version: 2,
        recs,
        bodies,
        activity: [],
        meta: { schemaVersion: 4, rev: 0 },
        prefs: {},
      });
    for (let i = 0; documentText().length < 5_200_000 - 2500; i++) {
      for (let j = 0; j < 100; j++, i++) {
        const id = `item:01jnotes${String(i).padStart(18, '0')}`;
        recs.push({
          id,
          type: 'item',
          slug: `note-${i}`,
          title: `Note ${i}`,
          aliases: [],
          archived: null,
          created: '2026-03-14T09:00:00',
          updated: '2026-03-14T09:00:00',
          createdBy: 'manual',
          updatedBy: 'manual',
          body: { folder: 'folder:notes-inbox' },
        });
        bodies.push([id, body]);
      }
      if (documentText().length > 5_242_880) {
        recs.splice(-100);
        bodies.splice(-100);
        break;
      }
    }
    const text = documentText();
    const bytes = new TextEncoder().encode(text);
    const { key, salt } = await v.newVaultKey('a passphrase for measuring');
    const median = async (run: () => Promise<unknown>, n = 7) => {
      const times: number[] = [];
      for (let i = 0; i < n; i++) {
        const start = performance.now();
        await run();
        times.push(performance.now() - start);
      }
      times.sort((a, b) => a - b);
      return times[Math.floor(n / 2)]!;
    };
    const sealed = await v.sealVault(bytes, key, salt, 'calendar');
    const stored = v.envelopeText(sealed);
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const sealMs = await median(() => v.sealVault(bytes, key, salt, 'calendar'));
    const openMs = await median(async () =>
      v.openEnvelope(await v.parseEnvelope(stored, 'calendar'), key),
    );
    const encryptFloorMs = await median(() =>
      crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, bytes),
    );
    const parseFloorMs = await median(async () => JSON.parse(text));
    // Where the time goes: the core's document check, reading the envelope (in its stored form,
    // as unlocking does, and whole in the core, as a backup file in another form is read), and
    // Base64.
    const checkMs = await median(async () => core.vault.checkDocument(bytes, 'calendar'));
    const parseEnvelopeMs = await median(() => v.parseEnvelope(stored, 'calendar'));
    const parseWholeTextMs = await median(async () => core.vault.parseEnvelope(stored, 'calendar'));
    const encodeMs = await median(async () => v.encodeBase64(bytes));
    const decodeMs = await median(async () => v.decodeBase64(sealed.ciphertext));
    const deriveMs = await median(() => v.deriveVaultKey('a passphrase for measuring', salt), 3);
    return {
      documentBytes: bytes.length,
      envelopeCharacters: stored.length,
      sealMs,
      openMs,
      encryptFloorMs,
      parseFloorMs,
      sealOverEncrypt: sealMs / encryptFloorMs,
      openOverParse: openMs / parseFloorMs,
      checkMs,
      parseEnvelopeMs,
      parseWholeTextMs,
      encodeMs,
      decodeMs,
      deriveMs,
    };
  });
  console.log(JSON.stringify(result, null, 2));
  expect(result.documentBytes).toBeLessThanOrEqual(5_242_880);
});
