import { expect, test, vi } from 'vitest';
import { loadCore } from '../core';
import { envelopeText, parseEnvelope, type VaultEnvelope } from './envelope';
import { envelopeCases } from './envelope-testing';
import { VaultError } from './vault-error';

async function pageAnswer(text: string, kind: string): Promise<VaultEnvelope | string> {
  try {
    return await parseEnvelope(text, kind);
  } catch (error) {
    if (error instanceof VaultError) return error.message;
    throw error;
  }
}

// The page reads an envelope in its stored form itself and has the core check the members; the
// answer must be the one the core gives the whole text, for every text.
test('the page reads envelopes as the core reads their text', async () => {
  const core = await loadCore();
  const wholeText = vi.spyOn(core.vault, 'parseEnvelope');
  for (const { name, text, kind, stored } of envelopeCases()) {
    wholeText.mockClear();
    const answer = await pageAnswer(text, kind);
    expect(wholeText.mock.calls.length, `${name}: handed over whole`).toBe(stored ? 0 : 1);
    const parsed = core.vault.parseEnvelope(text, kind);
    expect(answer, name).toEqual('error' in parsed ? parsed.error : parsed.envelope);
  }
  wholeText.mockRestore();
});

test('an envelope is written back as the text it was read from', async () => {
  const [stored] = envelopeCases();
  const envelope = await parseEnvelope(stored!.text, 'calendar');
  expect(envelopeText(envelope)).toBe(stored!.text);
  expect(envelopeText({ ...envelope })).toBe(stored!.text);
});
