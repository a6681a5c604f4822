// Stand-ins for the elements and key presses the menu host meets, for tests in Node.
import type { MenuKeyPress } from './menu-host.svelte';

export interface FakeAnchor {
  readonly element: HTMLElement;
  readonly focused: unknown[];
  isConnected: boolean;
}

export function fakeAnchor(box = { left: 40, top: 100, bottom: 130 }): FakeAnchor {
  const fake: FakeAnchor = {
    focused: [],
    isConnected: true,
    element: undefined as unknown as HTMLElement,
  };
  const element = {
    getBoundingClientRect: () => box,
    get isConnected() {
      return fake.isConnected;
    },
    focus: (options: unknown) => fake.focused.push(options),
    contains: (node: unknown) => node === element,
  };
  return Object.assign(fake, { element: element as unknown as HTMLElement });
}

export interface FakePress extends MenuKeyPress {
  consumed: boolean;
}

export function press(key: string, modifiers: Partial<MenuKeyPress> = {}): FakePress {
  const event: FakePress = {
    key,
    altKey: false,
    ctrlKey: false,
    metaKey: false,
    ...modifiers,
    consumed: false,
    preventDefault: () => (event.consumed = true),
    stopPropagation: () => {},
  };
  return event;
}
