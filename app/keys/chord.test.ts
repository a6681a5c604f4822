import { describe, expect, test } from 'vitest';
import { isPlainChord, normaliseChord, parseChord } from './chord';
import { keyCaps } from './key-caps';
import { fakePress, TARGETS, type PressInit } from './key-testing';
import { focusedElement, isTextField } from './text-field';

describe('a press and its written chord meet in one chord text', () => {
  // [what is pressed, how a binding writes it, the chord text both become]
  test.each<[PressInit, string, string]>([
    [{ key: ',', code: 'Comma', ctrlKey: true }, 'mod+,', 'mod+comma'],
    [{ key: 'Z', code: 'KeyZ', ctrlKey: true, shiftKey: true }, 'Mod+Shift+Z', 'mod+shift+z'],
    [{ key: 'z', code: 'KeyZ', metaKey: true, shiftKey: true }, 'shift+mod+z', 'mod+shift+z'],
    [
      { key: 'F', code: 'KeyF', ctrlKey: true, altKey: true, shiftKey: true },
      'shift+alt+mod+f',
      'mod+alt+shift+f',
    ],
    [{ key: 'F6', code: 'F6', shiftKey: true }, 'Shift+F6', 'shift+f6'],
    [{ key: 'T', code: 'KeyT', shiftKey: true }, 'shift+t', 'shift+t'],
    [{ key: 'Enter', code: 'Enter', ctrlKey: true }, 'mod+enter', 'mod+enter'],
    [
      { key: 'ArrowUp', code: 'ArrowUp', altKey: true, shiftKey: true },
      'alt+shift+arrowup',
      'alt+shift+arrowup',
    ],
    // Caps Lock on: still the lower-case letter, and no shift.
    [{ key: 'L', code: 'KeyL', ctrlKey: true }, 'mod+l', 'mod+l'],
    // Shift belongs to the character it produced.
    [{ key: '!', code: 'Digit1', shiftKey: true }, '!', '!'],
    [{ key: '?', code: 'Slash', shiftKey: true }, 'shift+?', '?'],
    [{ key: ' ', code: 'Space', shiftKey: true }, 'shift+space', 'space'],
    [{ key: ' ', code: 'Space', ctrlKey: true }, 'mod+space', 'mod+space'],
    // A letter beyond ASCII keeps its shift.
    [{ key: 'Č', code: 'Semicolon', shiftKey: true }, 'shift+č', 'shift+č'],
    // With mod or alt, punctuation is named by its physical key, whatever the layout prints on it:
    // the Slovenian "ž" key stands where the backslash is, and Shift+[ types "{".
    [{ key: 'ž', code: 'Backslash', ctrlKey: true }, 'mod+\\', 'mod+backslash'],
    [
      { key: '{', code: 'BracketLeft', ctrlKey: true, shiftKey: true },
      'mod+shift+[',
      'mod+shift+bracketleft',
    ],
    [{ key: '/', code: 'Slash', altKey: true }, 'alt+/', 'alt+slash'],
    // Without them, it is the character typed.
    [{ key: '/', code: 'Slash' }, '/', '/'],
    [{ key: 'Escape', code: 'Escape' }, 'Escape', 'escape'],
    [{ key: '+', code: 'Equal', ctrlKey: true, shiftKey: true }, 'mod+shift+=', 'mod+shift+equal'],
  ])('%o is %s', (init, written, chord) => {
    expect(normaliseChord(fakePress(init))).toBe(chord);
    expect(parseChord(written)).toBe(chord);
  });

  test('a two-key chord is two steps, each on its own, separated by one blank', () => {
    expect(parseChord('  G   C ')).toBe('g c');
    expect(parseChord('g shift+c')).toBe('g shift+c');
  });

  test('the plus key can be written after its modifiers', () => {
    expect(parseChord('mod++')).toBe('mod++');
    expect(normaliseChord(fakePress({ key: '+', code: 'NumpadAdd', ctrlKey: true }))).toBe('mod++');
  });

  test.each(['', 'ctrl+z', 'mod+mod+z', 'mod+', 'shift+alt+', 'g +x'])(
    'written text %j is no chord',
    (written) => {
      expect(() => parseChord(written)).toThrow('Not a key chord');
    },
  );
});

test.each([
  ['t', true],
  ['shift+t', true],
  ['arrowleft', true],
  ['g c', true],
  ['escape', false],
  ['f1', false],
  ['shift+f6', false],
  ['mod+z', false],
  ['alt+d', false],
  ['f', true],
])('typing %s in a text field types something: %s', (chord, plain) => {
  expect(isPlainChord(chord)).toBe(plain);
});

test.each<[string, boolean, string[]]>([
  ['mod+shift+z', false, ['Ctrl', '⇧', 'Z']],
  ['mod+shift+z', true, ['⌘', '⇧', 'Z']],
  ['alt+shift+arrowup', true, ['⌥', '⇧', '↑']],
  ['mod+comma', false, ['Ctrl', ',']],
  ['mod+backslash', false, ['Ctrl', '\\']],
  ['mod+enter', false, ['Ctrl', '↵']],
  ['escape', false, ['esc']],
  ['shift+f10', false, ['⇧', 'F10']],
  ['g c', false, ['G', 'C']],
  ['space', false, ['Space']],
])('%s shows as key caps (Apple: %s)', (chord, apple, caps) => {
  expect(keyCaps(chord, apple)).toEqual(caps);
});

test.each<[keyof typeof TARGETS, boolean]>([
  ['input', true],
  ['search', true],
  ['textarea', true],
  ['select', true],
  ['editable', true],
  ['shadowInput', true],
  ['checkbox', false],
  ['button', false],
  ['body', false],
])('focus on %s is in a text field: %s', (kind, typing) => {
  expect(isTextField(focusedElement(TARGETS[kind]))).toBe(typing);
});

test.each(['radio', 'button', 'submit', 'range', 'color'])(
  'an input of type %s types nothing',
  (type) => {
    expect(isTextField({ tagName: 'INPUT', type })).toBe(false);
  },
);
