import { beforeEach, describe, expect, test } from 'vitest';
import { parseChord } from './chord';
import { KeyDispatcher } from './key-dispatcher.svelte';
import { FakeWindow, TARGETS, type PressInit } from './key-testing';
import {
  WORKSPACE_COMMANDS,
  workspaceShortcut,
  type WorkspaceCommandId,
  type WorkspaceOverlays,
} from './workspace-shortcuts';

const PRESSES: Record<string, PressInit> = {
  'Ctrl+Z': { key: 'z', code: 'KeyZ', ctrlKey: true },
  'Ctrl+Shift+Z': { key: 'Z', code: 'KeyZ', ctrlKey: true, shiftKey: true },
  'Ctrl+Y': { key: 'y', code: 'KeyY', ctrlKey: true },
  'Ctrl+K': { key: 'k', code: 'KeyK', ctrlKey: true },
  'Ctrl+N': { key: 'n', code: 'KeyN', ctrlKey: true },
  'Ctrl+,': { key: ',', code: 'Comma', ctrlKey: true },
  'Ctrl+\\': { key: '\\', code: 'Backslash', ctrlKey: true },
  'Ctrl+Alt+Shift+F': { key: 'F', code: 'KeyF', ctrlKey: true, altKey: true, shiftKey: true },
  'Ctrl+Shift+E': { key: 'E', code: 'KeyE', ctrlKey: true, shiftKey: true },
  F1: { key: 'F1', code: 'F1' },
  F6: { key: 'F6', code: 'F6' },
  'Shift+F6': { key: 'F6', code: 'F6', shiftKey: true },
};

let win: FakeWindow;
let overlays: { overlayOpen: boolean; paletteOpen: boolean; sheetOpen: boolean };
let ran: string[];

beforeEach(() => {
  win = new FakeWindow();
  const keys = new KeyDispatcher({ covered: () => false });
  keys.install(win);
  overlays = { overlayOpen: false, paletteOpen: false, sheetOpen: false };
  ran = [];
  const state: WorkspaceOverlays = overlays;
  for (const { id } of WORKSPACE_COMMANDS) {
    keys.register(workspaceShortcut(id, state, () => void ran.push(id)));
  }
});

test.each<[string, WorkspaceCommandId]>([
  ['Ctrl+,', 'settings'],
  ['F1', 'help'],
  ['Ctrl+K', 'search'],
  ['Ctrl+N', 'new-event'],
  ['Ctrl+Alt+Shift+F', 'focus-mode'],
  ['Ctrl+\\', 'navigation'],
  ['Ctrl+Shift+E', 'calendars'],
  ['F6', 'region-next'],
  ['Shift+F6', 'region-previous'],
  ['Ctrl+Z', 'undo'],
  ['Ctrl+Shift+Z', 'redo'],
  ['Ctrl+Y', 'redo'],
])('%s runs %s and stops there', (name, id) => {
  const press = win.press(PRESSES[name] ?? {});
  expect(ran).toEqual([id]);
  expect(press).toMatchObject({ defaultPrevented: true, stopped: true });
});

describe('whose press it is', () => {
  // [situation, press, focus, what runs, whether the press is consumed]
  test.each<[string, string, keyof typeof TARGETS, Partial<WorkspaceOverlays>, string[], boolean]>([
    ['undo in a text field is the field’s', 'Ctrl+Z', 'input', {}, [], false],
    ['redo in a text field is the field’s', 'Ctrl+Y', 'textarea', {}, [], false],
    ['a new event from a text field', 'Ctrl+N', 'input', {}, ['new-event'], true],
    ['the region cycle from a text field', 'F6', 'editable', {}, ['region-next'], true],
    [
      'search closes the open palette',
      'Ctrl+K',
      'input',
      { overlayOpen: true, paletteOpen: true },
      ['search'],
      true,
    ],
    ['search over a menu is the menu’s', 'Ctrl+K', 'body', { overlayOpen: true }, [], false],
    ['undo over a menu is the menu’s', 'Ctrl+Z', 'body', { overlayOpen: true }, [], false],
    ['help over a dialog is the dialog’s', 'F1', 'body', { overlayOpen: true }, [], false],
    [
      'help over a sheet does nothing, and the platform’s help stays shut',
      'F1',
      'body',
      { sheetOpen: true },
      [],
      true,
    ],
    [
      'other commands still run over a sheet',
      'F6',
      'body',
      { sheetOpen: true },
      ['region-next'],
      true,
    ],
  ])('%s', (_name, pressName, focus, open, expected, consumed) => {
    Object.assign(overlays, open);
    const press = win.press({ ...PRESSES[pressName], target: TARGETS[focus] });
    expect(ran).toEqual(expected);
    expect(press.defaultPrevented).toBe(consumed);
  });

  test('a command that declines leaves the press to the platform', () => {
    const keys = new KeyDispatcher({ covered: () => false });
    const other = new FakeWindow();
    keys.install(other);
    keys.register(workspaceShortcut('settings', overlays, () => false));
    expect(other.press(PRESSES['Ctrl+,'] ?? {}).defaultPrevented).toBe(false);
  });
});

test('no two workspace commands share a chord', () => {
  const chords = WORKSPACE_COMMANDS.flatMap((command) => command.keys.map(parseChord));
  expect(new Set(chords).size).toBe(chords.length);
});
