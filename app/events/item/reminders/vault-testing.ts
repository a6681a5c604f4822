// Unit tests of the event sheet's parts over the real core: a vault holding the given records,
// and a write that runs an operation on it the way the write road does (the refusal to
// `onError`, nothing stored on a refusal).
import type { Write } from '../../../backend/write';
import { loadCore, type Core } from '../../../core/index';
import { stampedRecord } from '../../../core/record-testing';

export const TEST_NOW = '2026-02-04T10:00:00';

export interface TestVault {
  core: Core;
  write: Write;
  // Every call the write ran, refused ones included.
  calls: { op: string; args: Record<string, unknown> }[];
  record(id: string): Record<string, unknown>;
}

let opCount = 0;

export async function openVault(records: Record<string, unknown>[]): Promise<TestVault> {
  const core = await loadCore();
  core.session.openNew();
  const vault = JSON.parse(new TextDecoder().decode(core.session.document()));
  for (const record of records) {
    const at = vault.recs.findIndex((r: { id: string }) => r.id === record.id);
    if (at >= 0) vault.recs[at] = { ...vault.recs[at], ...record };
    else vault.recs.push(record);
  }
  const opened = core.session.open(new TextEncoder().encode(JSON.stringify(vault)));
  if ('error' in opened) throw new Error(opened.error);
  const calls: TestVault['calls'] = [];
  const write: Write = async (op, args = {}, options = {}) => {
    calls.push({ op, args });
    opCount += 1;
    const { outcome } = core.session.prepare({
      opId: `op${opCount}`,
      op,
      args,
      at: TEST_NOW,
      actor: { who: 'kalo', device: 'mac' },
    });
    if (outcome.status === 'rejected') {
      core.session.discard();
      options.onError?.(outcome.error);
      return undefined;
    }
    core.session.commit();
    return outcome.result;
  };
  const record = (id: string) => {
    const found = core.session.record(id);
    if (!found) throw new Error(`no record ${id}`);
    return found;
  };
  return { core, write, calls, record };
}

// An event record as the vault stores it.
export function storedEvent(
  slug: string,
  time: Record<string, unknown>,
  more: Record<string, unknown> = {},
): Record<string, unknown> {
  return stampedRecord({
    id: `item:${slug}`,
    type: 'item',
    slug,
    title: slug,
    time: { allDay: false, source: 'atrium', calendar: 'Personal', ...time },
    ...more,
  });
}
