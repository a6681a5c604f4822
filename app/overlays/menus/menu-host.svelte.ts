// The one menu host of the workspace: context menus, action menus and the drop-down select
// menus. One menu at a time; it holds a `menu` entry in the overlay stack while open.
//
//   const menus = setMenuHost(new MenuHost({ overlays, fold: core.text.normalizeText, phone }));
//   menus.toggle(button, items, { label: 'Workspace actions' });     // below the button
//   menus.open({ x: event.clientX, y: event.clientY }, items);        // at a right click
//   menus.open(focusedRow, items);                                    // Shift+F10, context-menu key
import type { OverlayHandle, OverlayStack } from '../overlay-stack.svelte';
import { GAP } from '../placement';
import { OpenMenu } from './open-menu.svelte';
import {
  DEFAULT_MENU_LABEL,
  type MenuItem,
  type MenuOptions,
  type MenuPoint,
  type MenuRequest,
  type MenuTarget,
} from './menu-types';

export interface MenuHostOptions {
  overlays: OverlayStack;
  // The core's text normaliser: what the filter and the labels are compared by.
  fold: (text: string) => string;
  // True on narrow screens, where the menu is a bottom sheet.
  phone: () => boolean;
}

// A key press on the menu; a KeyboardEvent is one.
export interface MenuKeyPress {
  readonly key: string;
  readonly altKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly isComposing?: boolean;
  preventDefault(): void;
  stopPropagation(): void;
}

// What the drawn menu tells the host: its panel (to keep focus and presses apart from the
// page) and how to put focus back into it.
export interface MenuPanel {
  readonly element: HTMLElement;
  focus(): void;
}

const MOVES: Record<string, 1 | -1> = { ArrowDown: 1, ArrowUp: -1 };
const EDGES: Record<string, 'first' | 'last'> = { Home: 'first', End: 'last' };

export class MenuHost {
  #menu = $state.raw<OpenMenu | undefined>(undefined);
  #panel: MenuPanel | undefined;
  readonly #handle: OverlayHandle;
  readonly #fold: (text: string) => string;
  readonly #phone: () => boolean;

  constructor({ overlays, fold, phone }: MenuHostOptions) {
    this.#handle = overlays.handle('menu');
    this.#fold = fold;
    this.#phone = phone;
  }

  get current(): MenuRequest | undefined {
    return this.#menu?.request;
  }

  // The open menu's filter, rows and active item, for the component that draws it.
  get menu(): OpenMenu | undefined {
    return this.#menu;
  }

  get phone(): boolean {
    return this.#phone();
  }

  isOpenFor(anchor: HTMLElement): boolean {
    return this.#menu?.request.anchor === anchor;
  }

  open(target: MenuTarget, items: readonly MenuItem[], options: MenuOptions = {}): MenuRequest {
    this.close();
    const anchor = isPoint(target) ? undefined : target;
    const corner = anchor ? cornerBelow(anchor) : (target as MenuPoint);
    const request: MenuRequest = {
      items,
      x: corner.x,
      y: corner.y,
      anchor,
      label: options.label || DEFAULT_MENU_LABEL,
      initialId: options.initialId,
      minWidth: options.minWidth,
      overBanners: options.overBanners,
      search: options.search,
      back: options.back,
    };
    this.#menu = new OpenMenu(request, this.#fold, options.onClose);
    this.#handle.open(() => this.#closed());
    return request;
  }

  // For a button that opens a menu: a second press closes it.
  toggle(anchor: HTMLElement, items: readonly MenuItem[], options: MenuOptions = {}): void {
    if (this.isOpenFor(anchor)) this.close();
    else this.open(anchor, items, options);
  }

  close(): void {
    if (!this.#menu) return;
    this.#handle.release();
    this.#closed();
  }

  // Called by the drawn menu while it exists.
  attach(panel: MenuPanel): () => void {
    this.#panel = panel;
    return () => {
      if (this.#panel === panel) this.#panel = undefined;
    };
  }

  // Whether a node belongs to the open menu or its anchor: presses there are not outside.
  owns(node: Node | null): boolean {
    if (!node) return false;
    const request = this.#menu?.request;
    return Boolean(this.#panel?.element.contains(node) || request?.anchor?.contains(node));
  }

  // A press anywhere on the page; on wide screens one outside the menu and its anchor closes it
  // (on narrow screens the backdrop does).
  pressed(node: Node | null): void {
    if (this.#menu && !this.#phone() && !this.owns(node)) this.close();
  }

  choose(index: number, by: 'pointer' | 'enter' | 'space' = 'pointer'): void {
    const menu = this.#menu;
    const item = menu?.selectableItem(index);
    if (!menu || !item?.run) return;
    if (!item.keep) {
      this.close();
      this.#takeFocusOut();
      item.run();
      return;
    }
    menu.toggle(item);
    this.#takeFocusOut();
    item.run();
    if (this.#menu !== menu) return;
    if (by === 'enter') this.close();
    else if (this.#focusIsLost()) this.#panel?.focus();
  }

  // The menu's own keys; `inFilter` when the press comes from the filter field.
  keydown(press: MenuKeyPress, inFilter: boolean): void {
    const menu = this.#menu;
    if (!menu || press.isComposing) return;
    const { key } = press;
    if (key === 'Escape') {
      consume(press);
      this.close();
      return;
    }
    if (key === 'Tab') {
      // Not consumed: focus goes back to the anchor and Tab moves on from there.
      this.close();
      return;
    }
    if (press.altKey || press.ctrlKey || press.metaKey) return;
    if (MOVES[key]) {
      consume(press);
      menu.step(MOVES[key]);
    } else if (EDGES[key] && !inFilter) {
      consume(press);
      menu.toEdge(EDGES[key]);
    } else if (key === 'Enter' || (key === ' ' && !inFilter)) {
      consume(press);
      if (menu.active !== undefined) this.choose(menu.active, key === 'Enter' ? 'enter' : 'space');
    } else if (key === 'Backspace' && menu.filter === '' && menu.request.back) {
      consume(press);
      const back = menu.request.back;
      this.close();
      back();
    }
  }

  #closed(): void {
    const menu = this.#menu;
    if (!menu) return;
    this.#menu = undefined;
    menu.onClose?.();
    const anchor = menu.request.anchor;
    if (anchor?.isConnected) anchor.focus({ preventScroll: true });
  }

  // An item runs with focus outside the menu, so what it opens sees a settled page.
  #takeFocusOut(): void {
    const panel = this.#panel?.element;
    const focused = panel?.ownerDocument.activeElement;
    if (panel && focused && panel.contains(focused)) (focused as HTMLElement).blur?.();
  }

  #focusIsLost(): boolean {
    const focused = this.#panel?.element.ownerDocument.activeElement;
    return !focused || !focused.isConnected || focused === focused.ownerDocument.body;
  }
}

function isPoint(target: MenuTarget): target is MenuPoint {
  return !('getBoundingClientRect' in target);
}

// The anchor's left edge, just below it.
function cornerBelow(anchor: HTMLElement): MenuPoint {
  const box = anchor.getBoundingClientRect();
  return { x: box.left, y: box.bottom + GAP };
}

function consume(press: MenuKeyPress): void {
  press.preventDefault();
  press.stopPropagation();
}
