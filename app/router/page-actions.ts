// The current page's actions as the page navigation bar lays them out: secondary buttons, the
// primary button, and the "… actions" menu (which on narrow screens takes the buttons too).
// The menu is handed to the overlay host as data; this module draws nothing.
//
//   const { secondary, primary } = barButtons(actions, phone);
//   const menu = moreMenu('Calendar', actions, extras, phone);   // undefined: no "more" button

export interface PageAction {
  readonly id: string;
  readonly label: string;
  readonly icon: string;
  readonly kind: 'primary' | 'secondary' | 'menu';
  readonly kbd?: string; // key chord, as the shortcut table writes it
  readonly danger?: boolean;
  readonly checked?: boolean;
  readonly disabled?: false | string; // the reason, shown as the tooltip
  readonly separator?: boolean; // a dividing line in the menu, not an action
  run(): void;
}

export type MenuEntry =
  { readonly kind: 'action'; readonly action: PageAction } | { readonly kind: 'separator' };

export interface MoreMenu {
  readonly title: string; // "<page label> actions"
  readonly entries: readonly MenuEntry[];
}

// What a button's tooltip says: the disabled reason, else the label and its shortcut.
export interface ActionTooltip {
  readonly text: string;
  readonly keys?: string;
}

export function barButtons(
  actions: readonly PageAction[],
  phone: boolean,
): { secondary: PageAction[]; primary: PageAction | undefined } {
  if (phone) return { secondary: [], primary: undefined };
  return {
    secondary: actions.filter((action) => action.kind === 'secondary' && !action.separator),
    primary: actions.find((action) => action.kind === 'primary' && !action.separator),
  };
}

export function moreMenu(
  pageLabel: string,
  actions: readonly PageAction[],
  extras: readonly PageAction[],
  phone: boolean,
): MoreMenu | undefined {
  const primary = actions.filter((action) => action.kind === 'primary' && !action.separator);
  const secondary = actions.filter((action) => action.kind === 'secondary' && !action.separator);
  const menu = actions.filter((action) => action.kind === 'menu');
  const buttons = phone ? [...primary, ...secondary] : [];
  if (menu.length === 0 && extras.length === 0 && buttons.length === 0) return undefined;
  const head = [...buttons, ...menu].map(entryOf);
  const tail = extras.map(entryOf);
  const entries =
    head.length > 0 && tail.length > 0 ? [...head, SEPARATOR, ...tail] : [...head, ...tail];
  return { title: `${pageLabel} actions`, entries };
}

export function actionTooltip(action: PageAction): ActionTooltip {
  if (action.disabled) return { text: action.disabled };
  return action.kbd ? { text: action.label, keys: action.kbd } : { text: action.label };
}

const SEPARATOR: MenuEntry = { kind: 'separator' };

function entryOf(action: PageAction): MenuEntry {
  return action.separator ? SEPARATOR : { kind: 'action', action };
}
