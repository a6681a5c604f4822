// The page's drop-down selects open the workspace's menu instead of the platform's list, so
// they look, filter and answer keys like every other menu. Installed once by the workspace:
//
//   onMount(() => installSelectTakeover(document, menus));
//
// A press, click or opening key on an enabled single-choice drop-down select opens the menu at
// the select; a press on it while its menu is open closes the menu.
import type { MenuHost } from './menu-host.svelte';
import { selectMenu } from './select-menu';

const OPENING_KEYS = new Set([' ', 'Enter', 'ArrowDown', 'ArrowUp', 'Home', 'End']);

// The select a press lands on, when it is one this takes over.
export function takenSelect(target: EventTarget | null): HTMLSelectElement | undefined {
  const element = target as Element | null;
  const select = element?.closest?.('select');
  if (!select || select.multiple || select.size > 1) return undefined;
  return select.matches(':disabled') ? undefined : select;
}

// Whether a key press on a select opens its menu: the opening keys, or a printable character
// without Alt; never with Ctrl or Meta, never while composing.
export function opensMenu(press: {
  readonly key: string;
  readonly altKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly isComposing?: boolean;
}): boolean {
  if (press.ctrlKey || press.metaKey || press.isComposing) return false;
  if (OPENING_KEYS.has(press.key)) return true;
  return [...press.key].length === 1 && !press.altKey;
}

export function installSelectTakeover(doc: Document, menus: MenuHost): () => void {
  // The select whose press was already answered, so the click that follows does nothing more.
  let pressed: HTMLSelectElement | undefined;

  const open = (select: HTMLSelectElement) => {
    const { items, options } = selectMenu(select, doc);
    menus.open(select, items, {
      ...options,
      onClose: () => {
        select.removeAttribute('aria-haspopup');
        select.removeAttribute('aria-expanded');
        select.removeAttribute('aria-controls');
      },
    });
    select.setAttribute('aria-haspopup', 'menu');
    select.setAttribute('aria-expanded', 'true');
    select.setAttribute('aria-controls', 'atrium-menu');
  };

  const onPointerDown = (event: PointerEvent) => {
    const select = event.button === 0 ? takenSelect(event.target) : undefined;
    pressed = select;
    if (!select) return;
    event.preventDefault();
    if (menus.isOpenFor(select)) menus.close();
    else open(select);
  };
  // The platform's list opens on the mouse press that follows the pointer press.
  const onMouseDown = (event: MouseEvent) => {
    if (event.button === 0 && takenSelect(event.target)) event.preventDefault();
  };
  const onClick = (event: MouseEvent) => {
    const select = takenSelect(event.target);
    const answered = pressed;
    pressed = undefined;
    if (!select) return;
    event.preventDefault();
    if (answered !== select && !menus.isOpenFor(select)) open(select);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    const select = takenSelect(event.target);
    if (!select || !opensMenu(event)) return;
    event.preventDefault();
    event.stopPropagation();
    open(select);
  };

  doc.addEventListener('pointerdown', onPointerDown, true);
  doc.addEventListener('mousedown', onMouseDown, true);
  doc.addEventListener('click', onClick, true);
  doc.addEventListener('keydown', onKeyDown, true);
  return () => {
    doc.removeEventListener('pointerdown', onPointerDown, true);
    doc.removeEventListener('mousedown', onMouseDown, true);
    doc.removeEventListener('click', onClick, true);
    doc.removeEventListener('keydown', onKeyDown, true);
  };
}
