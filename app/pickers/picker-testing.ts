// Stand-ins for the elements and the window a picker meets in the page.
import type { PickerAnchor } from './picker-request';
import type { KeySource, TypedKey } from './typed-ahead';

export interface FakeAnchor extends PickerAnchor {
  focused: number;
  isConnected: boolean;
}

export function fakeAnchor(): FakeAnchor {
  return {
    isConnected: true,
    focused: 0,
    focus() {
      this.focused += 1;
    },
    getBoundingClientRect: () => ({ left: 100, top: 200, bottom: 230 }),
  };
}

// A window that hears keys: `press` returns whether the key was held back from the page.
export class FakeKeys implements KeySource {
  #listeners = new Set<(event: TypedKey) => void>();

  get listening(): boolean {
    return this.#listeners.size > 0;
  }

  addEventListener(_type: 'keydown', listener: (event: TypedKey) => void): void {
    this.#listeners.add(listener);
  }

  removeEventListener(_type: 'keydown', listener: (event: TypedKey) => void): void {
    this.#listeners.delete(listener);
  }

  press(key: string, modifiers: Partial<Omit<TypedKey, 'key' | 'preventDefault'>> = {}): boolean {
    let held = false;
    const event: TypedKey = {
      key,
      ctrlKey: false,
      metaKey: false,
      altKey: false,
      isComposing: false,
      ...modifiers,
      preventDefault: () => {
        held = true;
      },
    };
    for (const listener of this.#listeners) listener(event);
    return held;
  }
}
