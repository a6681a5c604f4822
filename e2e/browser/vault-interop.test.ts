// Backups cross between the page (WebCrypto) and the `vemo` tool (OpenSSL): an envelope sealed
// by either opens in the other, and damage or a wrong passphrase is refused by both.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { startVaultBrowser, type VaultBrowser } from './support/vault-browser';

const PASSPHRASE = 'a backup passphrase ✓ with ünïcode';
const DOCUMENT =
  '{"version":2,"recs":[],"bodies":[],"activity":[],"meta":{"schemaVersion":4,"rev":3},"prefs":{"theme":"dark"}}';
const UNLOCK = 'Could not unlock. Check your passphrase or restore a valid backup.';

function vemoBinary(): string {
  const build = process.env.VEMO_BUILD_DIR ?? new URL('../../build', import.meta.url).pathname;
  return process.env.VEMO_CLI ?? `${build}/core/cli/vemo`;
}

interface Run {
  status: number | null;
  stdout: string;
  stderr: string;
}

function vemo(args: string[], input?: string): Run {
  const run = spawnSync(vemoBinary(), args, { input, encoding: 'utf8' });
  if (run.error) throw run.error;
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

let vaultBrowser: VaultBrowser;
let context: BrowserContext;
let page: Page;
let folder: string;

beforeAll(async () => {
  folder = mkdtempSync(join(tmpdir(), 'vemo-backup-'));
  // A passphrase file ends with a line break, as an editor saves it.
  writeFileSync(join(folder, 'passphrase'), `${PASSPHRASE}\n`);
  writeFileSync(join(folder, 'wrong'), 'another passphrase entirely');
  vaultBrowser = await startVaultBrowser();
  context = await vaultBrowser.newContext();
  page = await vaultBrowser.openPage(context);
});

afterAll(async () => {
  await vaultBrowser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

function sealInPage(document: string): Promise<string> {
  return page.evaluate(
    async ({ document, passphrase }) => {
      const v = window.vault;
      const { key, salt } = await v.newVaultKey(passphrase);
      const envelope = await v.sealVault(new TextEncoder().encode(document), key, salt, 'calendar');
      return v.envelopeText(envelope);
    },
    { document, passphrase: PASSPHRASE },
  );
}

function openInPage(text: string): Promise<string> {
  return page.evaluate(
    async ({ text, passphrase }) => {
      const v = window.vault;
      try {
        const envelope = await v.parseEnvelope(text, 'calendar');
        const key = await v.deriveVaultKey(passphrase, envelope.salt);
        return new TextDecoder().decode((await v.openEnvelope(envelope, key)).document);
      } catch (error) {
        return `refused: ${error instanceof Error ? error.message : String(error)}`;
      }
    },
    { text, passphrase: PASSPHRASE },
  );
}

function backupFile(name: string, text: string): string {
  const path = join(folder, name);
  writeFileSync(path, text);
  return path;
}

test('an envelope sealed by the page opens with vemo backup open', async () => {
  const file = backupFile('page.plume', await sealInPage(DOCUMENT));
  const info = vemo(['backup', 'info', file]);
  expect(info).toEqual({
    status: 0,
    stdout: '{"app":"calendar","kdf":"PBKDF2-SHA256","iterations":600000,"saltBytes":16}\n',
    stderr: '',
  });
  const opened = vemo(['backup', 'open', file, '--passphrase-file', join(folder, 'passphrase')]);
  expect(opened).toEqual({ status: 0, stdout: `${DOCUMENT}\n`, stderr: '' });
});

test('an envelope sealed by vemo backup seal unlocks in the page', async () => {
  // Pretty-printed input is sealed as compact JSON.
  const pretty = JSON.stringify(JSON.parse(DOCUMENT), null, 2);
  const sealed = vemo(['backup', 'seal', '--passphrase-file', join(folder, 'passphrase')], pretty);
  expect(sealed.status).toBe(0);
  expect(sealed.stderr).toBe('');
  expect(sealed.stdout).toMatch(
    /^\{"version":1,"app":"calendar","kdf":"PBKDF2-SHA256","iterations":600000,"salt":"[A-Za-z0-9+/]{22}==","iv":"[A-Za-z0-9+/]{16}","ciphertext":"[A-Za-z0-9+/]+=*"\}\n$/,
  );
  expect(await openInPage(sealed.stdout.trimEnd())).toBe(DOCUMENT);
});

test('a wrong passphrase, a changed member or a changed byte fails in the tool too', async () => {
  const text = await sealInPage(DOCUMENT);
  const envelope = JSON.parse(text) as Record<string, string | number>;
  const passphrase = join(folder, 'passphrase');
  const open = (name: string, changed: string, file = passphrase) =>
    vemo(['backup', 'open', backupFile(name, changed), '--passphrase-file', file]);
  const refused = (message: string) => ({
    status: 1,
    stdout: `${JSON.stringify({ error: message })}\n`,
    stderr: '',
  });
  const ciphertext = Buffer.from(envelope.ciphertext as string, 'base64');
  ciphertext[ciphertext.length - 20]! ^= 0x40;
  const salt = Buffer.from(envelope.salt as string, 'base64');
  salt[15]! ^= 1;

  expect(open('wrong.plume', text, join(folder, 'wrong'))).toEqual(refused(UNLOCK));
  expect(
    open('byte.plume', JSON.stringify({ ...envelope, ciphertext: ciphertext.toString('base64') })),
  ).toEqual(refused(UNLOCK));
  expect(
    open('salt.plume', JSON.stringify({ ...envelope, salt: salt.toString('base64') })),
  ).toEqual(refused(UNLOCK));
  expect(open('app.plume', JSON.stringify({ ...envelope, app: 'notes' }))).toEqual(
    refused('Unsupported backup for this app'),
  );
  expect(
    vemo(['backup', 'info', backupFile('extra.plume', JSON.stringify({ ...envelope, x: 1 }))]),
  ).toEqual(refused('Unexpected backup fields'));
});

test('the passphrase comes only from a file and is never printed', () => {
  const short = backupFile('short', 'thirteen char');
  // Refused before the document is read: writing one to it could meet a closed pipe (EPIPE).
  const weak = vemo(['backup', 'seal', '--passphrase-file', short]);
  expect(weak).toEqual({
    status: 1,
    stdout: '{"error":"Use a passphrase of 14–1024 characters"}\n',
    stderr: '',
  });
  // Refused as an unknown option before anything is read: no document, for the same reason.
  const onCommandLine = vemo(['backup', 'seal', '--passphrase', PASSPHRASE]);
  expect(onCommandLine.status).toBe(2);
  expect(onCommandLine.stdout).toBe('');
  expect(onCommandLine.stderr).toBe('vemo: unknown option --passphrase\n');

  const invalid = vemo(
    ['backup', 'seal', '--passphrase-file', join(folder, 'passphrase')],
    DOCUMENT.replace('"bodies":[]', '"bodies":[["note:x","hi"]]'),
  );
  expect(invalid).toEqual({ status: 1, stdout: '{"error":"Invalid body"}\n', stderr: '' });
  for (const run of [weak, invalid]) expect(run.stdout + run.stderr).not.toContain('thirteen');
});
