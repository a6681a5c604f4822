// What a menu is made of: the items a view hands to the menu host, and the request the host
// keeps while the menu is open.
//
//   menus.open(button, [
//     { id: 'rename', label: 'Rename', icon: 'pencil', kbd: 'f2', run: rename },
//     menuSeparator(),
//     { id: 'delete', label: 'Delete', icon: 'trash', danger: true, run: remove },
//   ], { label: 'Event actions' });

export interface MenuItem {
  readonly id: string;
  readonly label: string;
  // A line icon by name, or a colour swatch (a label colour name or any CSS colour).
  readonly icon?: string;
  readonly color?: string;
  // Shown at the right: a key chord as the shortcut table writes it, else a short text.
  readonly kbd?: string;
  readonly hint?: string;
  readonly checked?: boolean;
  // The reason it cannot be chosen, shown as its tooltip.
  readonly disabled?: false | string;
  readonly danger?: boolean;
  // A dividing line; nothing else of the item is used.
  readonly separator?: boolean;
  // With a group and no `run` the item is a heading of the items below it.
  readonly group?: string;
  // Listed only while the filter holds 2 or more characters.
  readonly searchOnly?: boolean;
  // Choosing toggles its check and leaves the menu open.
  readonly keep?: boolean;
  readonly run?: () => void;
}

export interface MenuPoint {
  readonly x: number;
  readonly y: number;
}

// Where a menu opens: beside an element (and focus returns there), or at a point.
export type MenuTarget = HTMLElement | MenuPoint;

export interface MenuOptions {
  // The menu's accessible name; "Actions" when not given.
  readonly label?: string;
  // The chosen item of a radio menu: the menu starts on it and announces checked states.
  readonly initialId?: string;
  readonly minWidth?: number;
  // A menu opened from a reminder banner stands above the banners, which lie above popovers.
  readonly overBanners?: boolean;
  // The placeholder of a filter field; without it the menu has none.
  readonly search?: string;
  // Backspace in the empty filter closes the menu and calls this (a step back to a parent).
  readonly back?: () => void;
  // Called once when this menu closes, however it closes.
  readonly onClose?: () => void;
}

export interface MenuRequest {
  readonly items: readonly MenuItem[];
  // The preferred top-left corner: the anchor's left edge 4 px below it, or the point.
  readonly x: number;
  readonly y: number;
  readonly anchor?: HTMLElement;
  readonly label: string;
  readonly initialId?: string;
  readonly minWidth?: number;
  readonly overBanners?: boolean;
  readonly search?: string;
  readonly back?: () => void;
}

export const DEFAULT_MENU_LABEL = 'Actions';

let separators = 0;

// A dividing line with an id of its own.
export function menuSeparator(): MenuItem {
  separators += 1;
  return { id: `separator-${separators}`, label: '', separator: true };
}
