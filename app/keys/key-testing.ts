// A window that only carries key presses, and presses shaped like KeyboardEvents, for the tests
// of the dispatcher and of the tables registered with it.
import type { KeyTarget } from './key-dispatcher.svelte';
import type { KeyPress } from './shortcut';

type Listener = (event: KeyPress) => void;

export interface FakePress extends KeyPress {
  defaultPrevented: boolean;
  stopped: boolean;
}

export type PressInit = Partial<Omit<KeyPress, 'preventDefault' | 'stopPropagation'>> & {
  altGraph?: boolean;
};

export function fakePress(init: PressInit): FakePress {
  const { altGraph = false, ...fields } = init;
  const key = fields.key ?? '';
  return {
    code: '',
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    shiftKey: false,
    target: { tagName: 'BODY' },
    isComposing: false,
    ...fields,
    key,
    defaultPrevented: fields.defaultPrevented ?? false,
    stopped: false,
    getModifierState: (name) => name === 'AltGraph' && altGraph,
    preventDefault() {
      this.defaultPrevented = true;
    },
    stopPropagation() {
      this.stopped = true;
    },
  };
}

// Delivers a press the way the browser does to listeners on the window: capture listeners, then
// whatever the page does at the target, then bubble listeners unless propagation stopped.
export class FakeWindow implements KeyTarget {
  readonly capture = new Set<Listener>();
  readonly bubble = new Set<Listener>();

  addEventListener(_type: 'keydown', listener: Listener, capture: boolean): void {
    (capture ? this.capture : this.bubble).add(listener);
  }

  removeEventListener(_type: 'keydown', listener: Listener, capture: boolean): void {
    (capture ? this.capture : this.bubble).delete(listener);
  }

  press(init: PressInit, atTarget?: (press: FakePress) => void): FakePress {
    const press = fakePress(init);
    const deliver = (listeners: Set<Listener>) => {
      for (const listener of listeners) if (!press.stopped) listener(press);
    };
    deliver(this.capture);
    if (!press.stopped) atTarget?.(press);
    if (!press.stopped) deliver(this.bubble);
    return press;
  }
}

// Focus targets by kind.
export const TARGETS = {
  body: { tagName: 'BODY' },
  button: { tagName: 'BUTTON' },
  checkbox: { tagName: 'INPUT', type: 'checkbox' },
  input: { tagName: 'INPUT', type: 'text' },
  search: { tagName: 'INPUT', type: 'search' },
  textarea: { tagName: 'TEXTAREA' },
  select: { tagName: 'SELECT' },
  editable: { tagName: 'DIV', isContentEditable: true },
  shadowInput: { tagName: 'VEMO-FIELD', shadowRoot: { activeElement: { tagName: 'INPUT' } } },
} as const;
