// Keys typed between the first request for a picker and its field appearing: printable characters
// are kept and Backspace takes the last one back, so a quick "jutri" is not lost or typed into the
// control beneath. Keys with Ctrl, Meta or Alt and keys of a composition pass through untouched.
// The first field takes the text, and from then on nothing is collected.

export interface TypedKey {
  readonly key: string;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly altKey: boolean;
  readonly isComposing: boolean;
  preventDefault(): void;
}

// The window, or a stand-in in tests.
export interface KeySource {
  addEventListener(type: 'keydown', listener: (event: TypedKey) => void, capture: boolean): void;
  removeEventListener(type: 'keydown', listener: (event: TypedKey) => void, capture: boolean): void;
}

export class TypedAhead {
  #text = '';
  #source: KeySource | undefined;
  #taken = false;

  readonly #listener = (event: TypedKey): void => {
    if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
    if (event.key === 'Backspace') this.#text = [...this.#text].slice(0, -1).join('');
    else if ([...event.key].length === 1) this.#text += event.key;
    else return;
    event.preventDefault();
  };

  get collecting(): boolean {
    return this.#source !== undefined;
  }

  // Starts collecting, unless a field has already taken the text.
  start(source: KeySource | undefined): void {
    if (this.#taken || this.#source || !source) return;
    this.#source = source;
    // Capture, so the keys are held before any control beneath sees them.
    source.addEventListener('keydown', this.#listener, true);
  }

  take(): string {
    this.#source?.removeEventListener('keydown', this.#listener, true);
    this.#source = undefined;
    this.#taken = true;
    const text = this.#text;
    this.#text = '';
    return text;
  }
}
