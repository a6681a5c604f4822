// Chord text: a key press as lower-case text, the modifiers in the order `mod`, `alt`, `shift`,
// then the key, joined by `+`; a two-key chord is two of them separated by one blank. `mod` is
// Control or Meta, whichever is held, so the same chord works on every keyboard.
//
//   normaliseChord(ctrlShiftZ)        // 'mod+shift+z'
//   parseChord('Shift+Mod+Z')         // 'mod+shift+z'
//   parseChord('g c')                 // 'g c'

// The parts of a key press that decide its chord; a KeyboardEvent has them all.
export interface ChordKeys {
  readonly key: string;
  readonly code: string;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly altKey: boolean;
  readonly shiftKey: boolean;
}

interface Modifiers {
  mod: boolean;
  alt: boolean;
  shift: boolean;
}

// With Control or Alt held, many layouts give these keys another character (or none), so the
// physical key names them instead: Ctrl+\ is `mod+backslash` on every layout.
const PUNCTUATION_BY_CODE = new Map([
  ['BracketLeft', 'bracketleft'],
  ['BracketRight', 'bracketright'],
  ['Backslash', 'backslash'],
  ['Slash', 'slash'],
  ['Comma', 'comma'],
  ['Period', 'period'],
  ['Backquote', 'backquote'],
  ['Semicolon', 'semicolon'],
  ['Quote', 'quote'],
  ['Minus', 'minus'],
  ['Equal', 'equal'],
]);

// The same names for a written chord, which gives the character ("mod+\").
const PUNCTUATION_BY_CHARACTER = new Map([
  ['[', 'bracketleft'],
  [']', 'bracketright'],
  ['\\', 'backslash'],
  ['/', 'slash'],
  [',', 'comma'],
  ['.', 'period'],
  ['`', 'backquote'],
  [';', 'semicolon'],
  ["'", 'quote'],
  ['-', 'minus'],
  ['=', 'equal'],
]);

// The key part and the modifiers of one step ("mod+shift+z"); a trailing "++" is the plus key.
export function splitStep(step: string): { modifiers: string[]; key: string } {
  if (step === '+') return { modifiers: [], key: '+' };
  if (step.endsWith('++')) return { modifiers: step.slice(0, -2).split('+'), key: '+' };
  const parts = step.split('+');
  const key = parts.pop() ?? '';
  return { modifiers: parts, key };
}

const LETTER_OR_DIGIT = /^[\p{L}\p{N}]$/u;
const FUNCTION_KEY = /^f(?:[1-9]|1\d|2[0-4])$/;

// Shift is part of the character it produced (Shift+1 gives "!", not "shift+!"), so it is named
// only beside letters, digits and named keys; "?" never names it.
function chordStep(modifiers: Modifiers, key: string): string {
  const shift = modifiers.shift && key !== '?' && (key.length !== 1 || LETTER_OR_DIGIT.test(key));
  const parts: string[] = [];
  if (modifiers.mod) parts.push('mod');
  if (modifiers.alt) parts.push('alt');
  if (shift) parts.push('shift');
  parts.push(key === ' ' ? 'space' : key);
  return parts.join('+');
}

export function normaliseChord(press: ChordKeys): string {
  const modifiers = {
    mod: press.ctrlKey || press.metaKey,
    alt: press.altKey,
    shift: press.shiftKey,
  };
  const physical = PUNCTUATION_BY_CODE.get(press.code);
  const key = (modifiers.mod || modifiers.alt) && physical ? physical : press.key.toLowerCase();
  return chordStep(modifiers, key);
}

function parseStep(step: string, written: string): string {
  const { modifiers: names, key: named } = splitStep(step);
  if (named === '') throw new Error(`Not a key chord: "${written}"`);
  const modifiers: Modifiers = { mod: false, alt: false, shift: false };
  for (const name of names) {
    if ((name !== 'mod' && name !== 'alt' && name !== 'shift') || modifiers[name])
      throw new Error(`Not a key chord: "${written}"`);
    modifiers[name] = true;
  }
  // Written as a name, the space bar is still the blank character its press gives.
  const character = named === 'space' ? ' ' : named;
  const physical = (modifiers.mod || modifiers.alt) && PUNCTUATION_BY_CHARACTER.get(character);
  return chordStep(modifiers, physical || character);
}

// The canonical chord text of a written chord, as a press of it normalises; throws on text that
// is no chord, so a misspelt binding fails where it is written rather than never firing.
export function parseChord(written: string): string {
  const steps = written.trim().toLowerCase().split(/\s+/);
  return steps.map((step) => parseStep(step, written)).join(' ');
}

// A plain chord types something in a text field: no `mod` or `alt`, and neither Escape nor a
// function key, which type nothing.
export function isPlainChord(chord: string): boolean {
  if (chord.includes(' ')) return true;
  const { modifiers, key } = splitStep(chord);
  if (modifiers.includes('mod') || modifiers.includes('alt')) return false;
  return key !== 'escape' && !FUNCTION_KEY.test(key);
}
