import { beforeEach, describe, expect, test } from 'vitest';
import { G_PREFIX_MS, KeyDispatcher } from './key-dispatcher.svelte';
import { FakeWindow, TARGETS, type PressInit } from './key-testing';
import type { Shortcut } from './shortcut';

let clock: number;
let covered: boolean;
let win: FakeWindow;
let keys: KeyDispatcher;
let ran: string[];

beforeEach(() => {
  clock = 10_000;
  covered = false;
  win = new FakeWindow();
  keys = new KeyDispatcher({ covered: () => covered, now: () => clock });
  keys.install(win);
  ran = [];
});

// An entry that notes its id when it runs.
function entry(id: string, chords: string[], rest: Partial<Shortcut> = {}): Shortcut {
  return { id, keys: chords, run: () => void ran.push(id), ...rest };
}

describe('chords', () => {
  test.each<[string, PressInit, string[], boolean]>([
    ['Ctrl+K', { key: 'k', code: 'KeyK', ctrlKey: true }, ['search'], true],
    ['Meta+K', { key: 'k', code: 'KeyK', metaKey: true }, ['search'], true],
    ['K alone', { key: 'k', code: 'KeyK' }, [], false],
    ['Ctrl+Shift+K', { key: 'K', code: 'KeyK', ctrlKey: true, shiftKey: true }, [], false],
    ['Ctrl+Alt+K', { key: 'k', code: 'KeyK', ctrlKey: true, altKey: true }, [], false],
    ['Ctrl+Shift+L', { key: 'L', code: 'KeyL', ctrlKey: true, shiftKey: true }, ['lock'], true],
    ['Meta+Shift+L', { key: 'l', code: 'KeyL', metaKey: true, shiftKey: true }, ['lock'], true],
    // AltGr types characters (on Windows it arrives as Ctrl+Alt as well).
    ['AltGr+K', { key: 'k', code: 'KeyK', ctrlKey: true, altGraph: true }, [], false],
    [
      'Ctrl+K while composing',
      { key: 'k', code: 'KeyK', ctrlKey: true, isComposing: true },
      [],
      false,
    ],
    ['a dead key', { key: 'Dead', code: 'BracketRight', ctrlKey: true }, [], false],
    [
      'a press already handled',
      { key: 'k', code: 'KeyK', ctrlKey: true, defaultPrevented: true },
      [],
      false,
    ],
  ])('%s', (_name, init, expected, consumed) => {
    keys.register(entry('search', ['mod+k'], { ahead: true }), entry('lock', ['mod+shift+l']));
    const press = win.press(init);
    expect(ran).toEqual(expected);
    expect(press.stopped).toBe(consumed);
  });

  test('an alias runs the same entry', () => {
    keys.register(entry('redo', ['mod+shift+z', 'mod+y']));
    win.press({ key: 'Z', code: 'KeyZ', ctrlKey: true, shiftKey: true });
    win.press({ key: 'y', code: 'KeyY', metaKey: true });
    expect(ran).toEqual(['redo', 'redo']);
  });

  test('F6 and Shift+F6 reach their own entries, before the page and from a text field', () => {
    keys.register(
      entry('region-next', ['f6'], { ahead: true }),
      entry('region-previous', ['shift+f6'], { ahead: true }),
    );
    const pageSaw: string[] = [];
    const forward = win.press({ key: 'F6', code: 'F6', target: TARGETS.input }, (press) =>
      pageSaw.push(press.key),
    );
    win.press({ key: 'F6', code: 'F6', shiftKey: true });
    expect(ran).toEqual(['region-next', 'region-previous']);
    expect(forward).toMatchObject({ defaultPrevented: true, stopped: true });
    expect(pageSaw).toEqual([]);
  });
});

describe('the text-field rule', () => {
  const table: Shortcut[] = [
    entry('week', ['2']),
    entry('typed', ['shift+t'], { inTextFields: true }),
    entry('close', ['escape']),
    entry('undo', ['mod+z'], { inTextFields: false }),
    entry('new-event', ['mod+n']),
    entry('help', ['f1']),
  ];
  const presses: [string, PressInit][] = [
    ['week', { key: '2', code: 'Digit2' }],
    ['typed', { key: 'T', code: 'KeyT', shiftKey: true }],
    ['close', { key: 'Escape', code: 'Escape' }],
    ['undo', { key: 'z', code: 'KeyZ', ctrlKey: true }],
    ['new-event', { key: 'n', code: 'KeyN', ctrlKey: true }],
    ['help', { key: 'F1', code: 'F1' }],
  ];

  test.each<[keyof typeof TARGETS, string[]]>([
    ['body', ['week', 'typed', 'close', 'undo', 'new-event', 'help']],
    ['checkbox', ['week', 'typed', 'close', 'undo', 'new-event', 'help']],
    ['input', ['typed', 'close', 'new-event', 'help']],
    ['textarea', ['typed', 'close', 'new-event', 'help']],
    ['editable', ['typed', 'close', 'new-event', 'help']],
    ['shadowInput', ['typed', 'close', 'new-event', 'help']],
  ])('focus on %s runs %j', (kind, expected) => {
    keys.register(...table);
    const left: string[] = [];
    for (const [id, init] of presses) {
      const press = win.press({ ...init, target: TARGETS[kind] });
      if (!press.defaultPrevented) left.push(id);
    }
    expect(ran).toEqual(expected);
    // What did not run is left to the field, unconsumed.
    expect(left).toEqual(presses.map(([id]) => id).filter((id) => !expected.includes(id)));
  });
});

describe('the g prefix', () => {
  const g: PressInit = { key: 'g', code: 'KeyG' };
  const c: PressInit = { key: 'c', code: 'KeyC' };
  const shift: PressInit = { key: 'Shift', code: 'ShiftLeft', shiftKey: true };

  beforeEach(() => {
    keys.register(entry('go-calendars', ['g c']), entry('c', ['c']));
  });

  test.each<[string, PressInit, number, PressInit[], string[]]>([
    ['c soon after g', g, 0, [c], ['go-calendars']],
    ['c just inside the wait', g, G_PREFIX_MS - 1, [c], ['go-calendars']],
    ['c when the wait is over', g, G_PREFIX_MS, [c], ['c']],
    ['Shift alone between them', g, 300, [shift, c], ['go-calendars']],
    ['g typed in a text field', { ...g, target: TARGETS.input }, 0, [c], ['c']],
  ])('%s', (_name, first, wait, then, expected) => {
    win.press(first);
    clock += wait;
    for (const init of then) win.press(init);
    expect(ran).toEqual(expected);
  });

  test('the g is consumed while outside a text field, and typed inside one', () => {
    expect(win.press(g).defaultPrevented).toBe(true);
    expect(win.press({ ...g, target: TARGETS.textarea }).defaultPrevented).toBe(false);
  });

  test('the prefix serves one second key only', () => {
    win.press(g);
    win.press({ key: 'x', code: 'KeyX' });
    win.press(c);
    expect(ran).toEqual(['c']);
  });

  test('a workspace command taken before the page forgets the prefix', () => {
    keys.register(entry('region-next', ['f6'], { ahead: true }));
    win.press(g);
    win.press({ key: 'F6', code: 'F6' });
    win.press(c);
    expect(ran).toEqual(['region-next', 'c']);
  });

  test('covering the page forgets the prefix', () => {
    win.press(g);
    covered = true;
    win.press({ key: 'x', code: 'KeyX' });
    covered = false;
    win.press(c);
    expect(ran).toEqual(['c']);
  });
});

describe('choosing among entries', () => {
  const escape: PressInit = { key: 'Escape', code: 'Escape' };

  test('the newest entry whose condition holds runs; a false condition passes to older ones', () => {
    let dragging = true;
    keys.register(entry('close-overlay', ['escape']));
    keys.register(entry('cancel-drag', ['escape'], { when: () => dragging }));
    win.press(escape);
    dragging = false;
    win.press(escape);
    expect(ran).toEqual(['cancel-drag', 'close-overlay']);
  });

  test('an entry that declines leaves the press unconsumed and tries no older entry', () => {
    keys.register(entry('older', ['escape']));
    keys.register({ id: 'declines', keys: ['escape'], run: () => false });
    const press = win.press(escape);
    expect(ran).toEqual([]);
    expect(press.defaultPrevented).toBe(false);
  });

  test('an entry declined before the page is offered after it to the other entries', () => {
    keys.register(
      { id: 'undo', keys: ['mod+z'], ahead: true, run: () => false },
      entry('sheet-undo', ['mod+z']),
    );
    win.press({ key: 'z', code: 'KeyZ', ctrlKey: true });
    expect(ran).toEqual(['sheet-undo']);
  });

  test('ahead entries run before the page handles the press; the others only when it did not', () => {
    keys.register(entry('search', ['mod+k'], { ahead: true }), entry('close', ['escape']));
    const handled = (press: { preventDefault(): void }) => press.preventDefault();
    win.press({ key: 'k', code: 'KeyK', ctrlKey: true }, handled);
    win.press(escape, handled);
    expect(ran).toEqual(['search']);
  });

  test('while the page is covered only covered entries run', () => {
    keys.register(
      entry('lock', ['mod+shift+l'], { ahead: true, covered: 'also' }),
      entry('undo', ['mod+z'], { ahead: true }),
      entry('close-overlay', ['escape']),
      entry('cancel-prompt', ['escape'], { covered: 'only' }),
    );
    const presses: PressInit[] = [
      { key: 'L', code: 'KeyL', ctrlKey: true, shiftKey: true },
      { key: 'z', code: 'KeyZ', ctrlKey: true },
      escape,
    ];
    covered = true;
    for (const init of presses) win.press(init);
    expect(ran).toEqual(['lock', 'cancel-prompt']);
    covered = false;
    ran = [];
    for (const init of presses) win.press(init);
    expect(ran).toEqual(['lock', 'undo', 'close-overlay']);
  });
});

describe('registering', () => {
  test('the removal takes away exactly the entries it registered', () => {
    const removeFirst = keys.register(entry('first', ['escape']));
    keys.register(entry('second', ['escape'], { when: () => false }));
    removeFirst();
    removeFirst();
    win.press({ key: 'Escape', code: 'Escape' });
    expect(ran).toEqual([]);
  });

  test('the list shows labelled entries, each id once as registered last', () => {
    keys.register(entry('undo', ['mod+z'], { label: 'Undo', group: 'Editing' }));
    const removeEscape = keys.register(entry('escape', ['escape']));
    const removeNewer = keys.register(
      entry('undo', ['mod+z'], { label: 'Undo', group: 'Editing', inTextFields: false }),
    );
    keys.register(entry('help', ['f1'], { label: 'Keyboard shortcuts', group: 'Workspace' }));
    expect(keys.listed.map((shortcut) => [shortcut.id, shortcut.inTextFields])).toEqual([
      ['undo', false],
      ['help', undefined],
    ]);
    removeNewer();
    removeEscape();
    expect(keys.listed.map((shortcut) => [shortcut.id, shortcut.inTextFields])).toEqual([
      ['undo', undefined],
      ['help', undefined],
    ]);
  });

  test.each<[string, Shortcut, string]>([
    ['a misspelt chord', entry('x', ['ctl+x']), 'Not a key chord'],
    ['no keys', entry('x', []), 'has no keys'],
    ['a two-key chord not led by g', entry('x', ['h c']), 'a two-key chord'],
    ['three keys', entry('x', ['g c d']), 'a two-key chord'],
    ['a two-key chord before the page', entry('x', ['g c'], { ahead: true }), 'a two-key chord'],
  ])('refuses %s', (_name, shortcut, message) => {
    expect(() => keys.register(shortcut)).toThrow(message);
    expect(keys.listed).toEqual([]);
  });

  test('one dispatcher listens once; its teardown stops it and lets it listen again', () => {
    keys.register(entry('close', ['escape']));
    expect(() => keys.install(new FakeWindow())).toThrow('already listening');
    const other = new FakeWindow();
    const dispatcher = new KeyDispatcher({ covered: () => false });
    const stop = dispatcher.install(other);
    stop();
    expect([other.capture.size, other.bubble.size]).toEqual([0, 0]);
    expect(() => dispatcher.install(other)).not.toThrow();
  });
});
