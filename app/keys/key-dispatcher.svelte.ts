// The one key dispatcher of the page: it listens to every key press, turns it into chord text and
// runs the newest registered shortcut that takes it. Features add their shortcuts while their
// view exists; nothing else listens for shortcuts.
//
//   const keys = new KeyDispatcher({ covered: () => workspaceInert });
//   const stop = keys.install(window);
//   const remove = keys.register({ id: 'undo', keys: ['mod+z'], ahead: true, run: undo });
//
// A press meets the table twice. First, before any handler of the page (capture), the entries
// marked `ahead`: the workspace's commands. Then, after the page's handlers had their turn
// (bubble), the other entries, with the `g` prefix for two-key chords. Within each turn the
// newest matching entry wins, so a view opened later shadows an older binding of the same keys.
import { isPlainChord, normaliseChord, parseChord } from './chord';
import type { KeyPress, Shortcut } from './shortcut';
import { focusedElement, isTextField } from './text-field';

// How long a pressed `g` waits for the second key of a two-key chord.
export const G_PREFIX_MS = 1200;

// Presses that are never a chord of their own: the modifiers alone (so Shift between the two keys
// of a two-key chord does not break it), text being composed and dead keys.
const NOT_CHORDS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'OS']);
const COMPOSING_KEYS = new Set(['Process', 'Dead']);

export interface KeyDispatcherOptions {
  // True while a layer covers the whole page (the workspace is inert): then only entries marked
  // `covered` run.
  covered: () => boolean;
  // Milliseconds of a steady clock; times the `g` prefix.
  now?: () => number;
}

// Where the dispatcher listens: the window, whose capture turn comes before every handler of the
// page and whose bubble turn comes after them all.
export interface KeyTarget {
  addEventListener(type: 'keydown', listener: (event: KeyPress) => void, capture: boolean): void;
  removeEventListener(type: 'keydown', listener: (event: KeyPress) => void, capture: boolean): void;
}

interface Entry {
  readonly shortcut: Shortcut;
  readonly chords: ReadonlySet<string>;
}

type Offer = 'consumed' | 'declined' | 'none';

interface Situation {
  readonly ahead: boolean;
  readonly covered: boolean;
  readonly inTextField: boolean;
}

export class KeyDispatcher {
  // The labelled shortcuts, once per id, for the lists that show them.
  listed = $state.raw<readonly Shortcut[]>([]);
  // Oldest first; replaced whole on every change, so a run that registers or removes entries
  // never disturbs the offer in progress.
  #entries: readonly Entry[] = [];
  // When the pending `g` was pressed; none when no prefix waits.
  #prefixAt: number | undefined;
  #installed = false;
  readonly #covered: () => boolean;
  readonly #now: () => number;

  constructor(options: KeyDispatcherOptions) {
    this.#covered = options.covered;
    this.#now = options.now ?? (() => performance.now());
  }

  // Adds the shortcuts; returns the function that removes exactly these. A chord that is not
  // valid chord text throws here, where it is written.
  register(...shortcuts: Shortcut[]): () => void {
    const added = shortcuts.map((shortcut) => ({ shortcut, chords: chordsOf(shortcut) }));
    this.#entries = [...this.#entries, ...added];
    this.#relist();
    return () => {
      const kept = this.#entries.filter((entry) => !added.includes(entry));
      if (kept.length === this.#entries.length) return;
      this.#entries = kept;
      this.#relist();
    };
  }

  // Starts listening; returns the teardown. A second dispatcher on the page would answer every
  // press twice, so installing again before the teardown throws.
  install(target: KeyTarget): () => void {
    if (this.#installed) throw new Error('The key dispatcher is already listening');
    this.#installed = true;
    const first = (event: KeyPress) => this.#pressAhead(event);
    const last = (event: KeyPress) => this.#pressAfter(event);
    target.addEventListener('keydown', first, true);
    target.addEventListener('keydown', last, false);
    return () => {
      target.removeEventListener('keydown', first, true);
      target.removeEventListener('keydown', last, false);
      this.#prefixAt = undefined;
      this.#installed = false;
    };
  }

  #pressAhead(press: KeyPress): void {
    if (!isChordPress(press)) return;
    const situation = this.#situation(press, true);
    if (this.#offer(normaliseChord(press), press, situation) === 'consumed') {
      // The page never sees this press, so it cannot be the second key of a pending `g`.
      this.#prefixAt = undefined;
    }
  }

  #pressAfter(press: KeyPress): void {
    if (!isChordPress(press)) return;
    const chord = normaliseChord(press);
    const situation = this.#situation(press, false);
    const prefixAt = this.#prefixAt;
    this.#prefixAt = undefined;
    if (situation.covered) {
      this.#offer(chord, press, situation);
      return;
    }
    const prefixLive =
      prefixAt !== undefined && !situation.inTextField && this.#now() - prefixAt < G_PREFIX_MS;
    if (prefixLive && this.#offer(`g ${chord}`, press, situation) !== 'none') return;
    if (this.#offer(chord, press, situation) !== 'none') return;
    if (chord === 'g' && !situation.inTextField) {
      this.#prefixAt = this.#now();
      consume(press);
    }
  }

  #situation(press: KeyPress, ahead: boolean): Situation {
    return {
      ahead,
      covered: this.#covered(),
      inTextField: isTextField(focusedElement(press.target)),
    };
  }

  // Newest entry first; the first one left runs, and the chord counts as taken whatever it
  // answers.
  #offer(chord: string, press: KeyPress, situation: Situation): Offer {
    for (let index = this.#entries.length - 1; index >= 0; index--) {
      const entry = this.#entries[index];
      if (!entry || !entry.chords.has(chord) || !takes(entry.shortcut, chord, situation)) continue;
      if (entry.shortcut.when && !entry.shortcut.when(press)) continue;
      if (entry.shortcut.run(press) === false) return 'declined';
      consume(press);
      return 'consumed';
    }
    return 'none';
  }

  #relist(): void {
    const labelled = this.#entries
      .map((entry) => entry.shortcut)
      .filter((shortcut) => shortcut.label !== undefined);
    this.listed = labelled.filter(
      (shortcut, index) => !labelled.slice(index + 1).some((later) => later.id === shortcut.id),
    );
  }
}

function chordsOf(shortcut: Shortcut): ReadonlySet<string> {
  if (shortcut.keys.length === 0) throw new Error(`Shortcut "${shortcut.id}" has no keys`);
  const chords = shortcut.keys.map(parseChord);
  for (const chord of chords) {
    const steps = chord.split(' ');
    if (steps.length === 1) continue;
    // Only a pressed `g` waits for a second key, and only after the page's own handlers.
    if (steps.length > 2 || steps[0] !== 'g' || shortcut.ahead)
      throw new Error(`Shortcut "${shortcut.id}": a two-key chord is "g" and one key`);
  }
  return new Set(chords);
}

// Whether the entry answers in this turn, this covering and this focus.
function takes(shortcut: Shortcut, chord: string, situation: Situation): boolean {
  if (Boolean(shortcut.ahead) !== situation.ahead) return false;
  if (situation.covered ? !shortcut.covered : shortcut.covered === 'only') return false;
  if (!situation.inTextField) return true;
  return shortcut.inTextFields ?? !isPlainChord(chord);
}

// A press that can be a chord: not handled yet, not part of composing text, not a modifier
// alone, and not typed with AltGr (which types characters on many layouts, never a shortcut).
function isChordPress(press: KeyPress): boolean {
  return (
    !press.defaultPrevented &&
    !press.isComposing &&
    !COMPOSING_KEYS.has(press.key) &&
    !NOT_CHORDS.has(press.key) &&
    !press.getModifierState?.('AltGraph')
  );
}

function consume(press: KeyPress): void {
  press.preventDefault();
  press.stopPropagation?.();
}
