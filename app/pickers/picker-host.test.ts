import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { OverlayStack } from '../overlays/overlay-stack.svelte';
import { PickerHost } from './picker-host.svelte';
import type { Picked } from './picker-request';
import { fakeAnchor, FakeKeys } from './picker-testing';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

function makeHost() {
  const overlays = new OverlayStack();
  const keys = new FakeKeys();
  const host = new PickerHost({ core, overlays, today: () => '2026-02-11', keys });
  return { host, overlays, keys };
}

describe('opening and closing', () => {
  test('one picker at a time, holding one picker entry; opening another replaces it', () => {
    const { host, overlays } = makeHost();
    const picks: string[] = [];
    const first = fakeAnchor();
    host.open({ kind: 'date', label: 'Start', anchor: first, onpick: () => picks.push('first') });
    const replaced = host.picker;
    host.open({ kind: 'date', label: 'End', month: true, onpick: () => picks.push('second') });

    expect(host.request?.label).toBe('End');
    expect(overlays.size).toBe(1);
    expect(overlays.has('picker')).toBe(true);
    // The replaced picker can no longer pick, and its control does not take focus back.
    replaced?.pick('2026-02-12');
    expect(picks).toEqual([]);
    expect(first.focused).toBe(0);
  });

  test('choosing closes the picker and returns focus before the caller hears the value', () => {
    const { host, overlays } = makeHost();
    const anchor = fakeAnchor();
    const seen: { value: Picked | null; open: boolean; focused: number }[] = [];
    host.open({
      kind: 'date',
      label: 'Start',
      anchor,
      onpick: (value) => seen.push({ value, open: host.isOpen, focused: anchor.focused }),
    });
    host.picker?.type('14. 3.');
    host.picker?.key('Enter');
    expect(seen).toEqual([{ value: '2026-03-14', open: false, focused: 1 }]);
    expect(overlays.size).toBe(0);
  });

  test('Escape through the stack closes it; focus returns only to an anchor still in the document', () => {
    const { host, overlays } = makeHost();
    const anchor = fakeAnchor();
    host.open({ kind: 'date', label: 'Start', anchor, onpick: () => {} });
    expect(overlays.closeTop()).toBe(true);
    expect([host.isOpen, anchor.focused, overlays.size]).toEqual([false, 1, 0]);

    const gone = fakeAnchor();
    host.open({ kind: 'date', label: 'Start', anchor: gone, onpick: () => {} });
    gone.isConnected = false;
    host.close();
    expect([host.isOpen, gone.focused]).toEqual([false, 0]);
    host.close();
  });
});

describe('keys typed before the first picker appears', () => {
  test('printable keys are kept and Backspace takes one back; modified and composing keys pass', () => {
    const { host, keys } = makeHost();
    expect(keys.press('x')).toBe(false);
    host.open({ kind: 'date', label: 'Start', onpick: () => {} });

    expect(['j', 'u', 'x', 'Backspace', 't', 'r', 'i'].map((key) => keys.press(key))).toEqual(
      Array(7).fill(true),
    );
    expect(keys.press('a', { ctrlKey: true })).toBe(false);
    expect(keys.press('v', { metaKey: true })).toBe(false);
    expect(keys.press('d', { altKey: true })).toBe(false);
    expect(keys.press('č', { isComposing: true })).toBe(false);
    expect(keys.press('Shift')).toBe(false);
    expect(host.takeTyped()).toBe('jutri');
  });

  test('the first field takes the text, and nothing is collected after that', () => {
    const { host, keys } = makeHost();
    host.open({ kind: 'date', label: 'Start', onpick: () => {} });
    keys.press('5');
    expect(host.takeTyped()).toBe('5');
    expect(keys.listening).toBe(false);
    host.close();
    host.open({ kind: 'date', label: 'Start', onpick: () => {} });
    expect(keys.press('6')).toBe(false);
    expect(host.takeTyped()).toBe('');
  });
});
