// The page navigation bar's "… actions" menu as menu items.
//
//   const { items, options } = moreMenuRequest(more);
//   menus.open(moreButton, items, options);
import type { MoreMenu } from '../../router/page-actions';
import { menuSeparator, type MenuItem, type MenuOptions } from './menu-types';

export function moreMenuRequest(more: MoreMenu): { items: MenuItem[]; options: MenuOptions } {
  const items = more.entries.map((entry): MenuItem => {
    if (entry.kind === 'separator') return menuSeparator();
    const { id, label, icon, kbd, danger, checked, disabled } = entry.action;
    return { id, label, icon, kbd, danger, checked, disabled, run: () => entry.action.run() };
  });
  return { items, options: { label: more.title } };
}
