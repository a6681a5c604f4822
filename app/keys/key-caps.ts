// A chord as the row of key caps a menu, a tooltip or a list of shortcuts shows.
//
//   keyCaps('mod+shift+z')           // ['Ctrl', '⇧', 'Z']
//   keyCaps('mod+shift+z', true)     // ['⌘', '⇧', 'Z']  (Apple keyboards)
import { splitStep } from './chord';

const CAPTIONS = new Map([
  ['alt', 'Alt'],
  ['shift', '⇧'],
  ['enter', '↵'],
  ['escape', 'esc'],
  ['backspace', '⌫'],
  ['arrowleft', '←'],
  ['arrowright', '→'],
  ['arrowup', '↑'],
  ['arrowdown', '↓'],
  ['bracketleft', '['],
  ['bracketright', ']'],
  ['backslash', '\\'],
  ['space', 'Space'],
  ['tab', '⇥'],
  ['home', 'Home'],
  ['end', 'End'],
  // The other keys named by their physical place show the character they carry.
  ['slash', '/'],
  ['comma', ','],
  ['period', '.'],
  ['backquote', '`'],
  ['semicolon', ';'],
  ['quote', "'"],
  ['minus', '-'],
  ['equal', '='],
]);

const APPLE_CAPTIONS = new Map([
  ['mod', '⌘'],
  ['alt', '⌥'],
]);

function caption(part: string, apple: boolean): string {
  if (part === 'mod' && !apple) return 'Ctrl';
  return (apple && APPLE_CAPTIONS.get(part)) || CAPTIONS.get(part) || part.toUpperCase();
}

// `chord` is canonical chord text; a two-key chord gives the caps of both keys in order.
export function keyCaps(chord: string, apple = false): string[] {
  return chord.split(' ').flatMap((step) => {
    const { modifiers, key } = splitStep(step);
    return [...modifiers, key].map((part) => caption(part, apple));
  });
}
