// One entry of the page's shortcut table: the chords that run it, when and where it runs, and
// what it does. Every key the workspace answers is such an entry, registered with the one key
// dispatcher by the feature that owns the action.
//
//   keys.register({ id: 'plan.today', keys: ['t'], when: () => !sheetFocused(), run: goToday });
import type { ChordKeys } from './chord';

// A key press as the dispatcher reads it; a KeyboardEvent is one.
export interface KeyPress extends ChordKeys {
  // Where the press happened; decides whether the focus is in a text field.
  readonly target: unknown;
  readonly isComposing?: boolean;
  readonly defaultPrevented?: boolean;
  getModifierState?(key: string): boolean;
  preventDefault(): void;
  stopPropagation?(): void;
}

// The sections a list of shortcuts shows, in this order.
export const SHORTCUT_GROUPS = [
  'Workspace',
  'Navigation',
  'Calendar',
  'Editing',
  'Lists & menus',
] as const;
export type ShortcutGroup = (typeof SHORTCUT_GROUPS)[number];

export interface Shortcut {
  // Names the entry; a list of shortcuts shows each id once, the latest registration's.
  readonly id: string;
  // Written chords ("mod+shift+z", "f6", "alt+shift+arrowup", "g c"); the first is the one a
  // list shows, the rest are aliases. Two-key chords start with `g`.
  readonly keys: readonly string[];
  // Runs the action. Returning false declines the press: it is not consumed and goes on to the
  // page or the platform, and no older entry for the chord is tried.
  readonly run: (press: KeyPress) => boolean | void;
  // When false the entry is skipped and an older entry for the chord may run.
  readonly when?: (press: KeyPress) => boolean;
  // Given for the shortcuts that lists (palette, guide) show; entries without one are unlisted.
  readonly label?: string;
  readonly group?: ShortcutGroup;
  // While the focus is in a text field: true runs, false never runs (the field keeps the key,
  // as with its own undo). Unset, only chords that type nothing run there (with mod or alt,
  // Escape, function keys).
  readonly inTextFields?: boolean;
  // Offered before any handler of the page sees the press, so a view that consumes keys cannot
  // hide it; the workspace's own commands are. Other entries are offered after the page's
  // handlers and skip presses one of them already handled.
  readonly ahead?: boolean;
  // While a layer covers the whole page (the workspace is inert): `also` still runs, `only`
  // runs only then; unset, the entry rests while the page is covered.
  readonly covered?: 'also' | 'only';
}
