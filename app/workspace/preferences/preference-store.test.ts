import { expect, test } from 'vitest';
import { PreferenceStore } from './preference-store.svelte';

test('reads defaults for missing or malformed values and keeps keys it does not know', async () => {
  const saved: Record<string, unknown>[] = [];
  const prefs = new PreferenceStore(
    { 'plume.focus': 'yes', 'plume.sidebar': 0, panes: { tree: { size: 'wide' } }, agent: 'x' },
    async (map) => {
      saved.push(map);
    },
  );
  expect(prefs.get('plume.focus')).toBe(false);
  expect(prefs.get('plume.sidebar')).toBe(true);
  expect(prefs.get('panes')).toEqual({});
  expect(prefs.get('theme')).toBe('light');
  expect(prefs.get('deviceName')).toBe('mac');
  expect(prefs.get('calendar.view')).toBeUndefined();
  await prefs.set('calendar.view', 'month');
  expect(saved.at(-1)).toMatchObject({ agent: 'x', theme: 'light', 'calendar.view': 'month' });
});

test('a failed save keeps the change and shows its message until a save succeeds', async () => {
  let fail = true;
  const prefs = new PreferenceStore({}, async () => {
    if (fail) throw new Error('Vault is full. Export a backup before removing items.');
  });
  await prefs.set('plume.focus', true);
  expect(prefs.get('plume.focus')).toBe(true);
  expect(prefs.saveError).toBe('Vault is full. Export a backup before removing items.');
  fail = false;
  await prefs.set('plume.focus', false);
  expect(prefs.saveError).toBe('');
  prefs.clear();
  await prefs.set('plume.focus', true);
  expect(prefs.snapshot()).toEqual({ 'plume.focus': true });
});
