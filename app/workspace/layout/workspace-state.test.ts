import { expect, test } from 'vitest';
import { PreferenceStore } from '../preferences/preference-store.svelte';
import { WorkspaceState } from './workspace-state.svelte';

function workspace(stored: Record<string, unknown> = {}, phone = false) {
  const saved: Record<string, unknown>[] = [];
  const prefs = new PreferenceStore(stored, async (map) => {
    saved.push(map);
  });
  const screen = { phone };
  return { layout: new WorkspaceState(prefs, () => screen.phone), saved, screen };
}

test('panels toggle the sidebar; showing one closes settings and leaves focus mode', () => {
  const { layout, saved } = workspace({ 'plume.focus': true });
  expect(layout.sidebarVisible).toBe(false);
  layout.settingsOpen = true;
  layout.togglePanel('agenda');
  expect(layout).toMatchObject({
    panel: 'agenda',
    focus: false,
    settingsOpen: false,
    sidebarVisible: true,
  });
  expect(layout.panelToolLabel('agenda')).toBe('Hide agenda');
  expect(layout.panelToolLabel('calendars')).toBe('Show calendars');
  layout.togglePanel('agenda');
  expect(layout.sidebarVisible).toBe(false);
  expect(saved.at(-1)).toMatchObject({ 'plume.focus': false, 'plume.sidebar': false });
});

test('on a narrow screen the sidebar is a floating panel that is not persisted', () => {
  const { layout, saved, screen } = workspace({}, true);
  expect(layout.sidebarVisible).toBe(false);
  layout.toggleSidebar();
  expect(layout.sidebarVisible).toBe(true);
  expect(saved).toEqual([]);
  layout.toggleFocus();
  layout.toggleFocus();
  expect(layout.sidebarVisible).toBe(false);
  screen.phone = false;
  expect(layout.sidebarVisible).toBe(true);
  expect(layout.toggleLabel).toBe('Hide sidebar');
});
