// A drop-down select as a menu: one item per option (its index as id), labelled like the
// select, starting on the selected option, with a filter when the list is long.
//
//   const { items, options } = selectMenu(select, document);
//   menus.open(select, items, options);
import type { MenuItem, MenuOptions } from './menu-types';

// More options than this get a filter field.
export const FILTER_ABOVE = 8;
export const SELECT_FILTER_PLACEHOLDER = 'Find an option…';
export const UNAVAILABLE = 'Unavailable';
export const SELECT_FALLBACK_LABEL = 'Choose an option';
const WIDEST_MIN = 360;

export interface SelectMenu {
  readonly items: MenuItem[];
  readonly options: MenuOptions;
}

// Lookups of other elements, by id, for labels given with `aria-labelledby`.
export interface IdLookup {
  getElementById(id: string): { readonly textContent: string | null } | null;
}

export function selectMenu(select: HTMLSelectElement, lookup: IdLookup): SelectMenu {
  const options = Array.from(select.options);
  const selected = select.selectedIndex;
  return {
    items: options.map((option, index) => ({
      id: String(index),
      label: option.label || option.text,
      checked: option.selected,
      disabled: isUnavailable(option) ? UNAVAILABLE : false,
      run: () => chooseOption(select, option),
    })),
    options: {
      label: selectLabel(select, lookup),
      initialId: selected >= 0 ? String(selected) : undefined,
      minWidth: Math.min(WIDEST_MIN, select.getBoundingClientRect().width),
      search: options.length > FILTER_ABOVE ? SELECT_FILTER_PLACEHOLDER : undefined,
    },
  };
}

// The accessible label, else the text of its label without the options of nested selects,
// else the fallback.
export function selectLabel(select: HTMLSelectElement, lookup: IdLookup): string {
  const labelledBy = (select.getAttribute('aria-labelledby') ?? '').split(/\s+/).filter(Boolean);
  const fromIds = collapse(labelledBy.map((id) => lookup.getElementById(id)?.textContent ?? ''));
  if (fromIds) return fromIds;
  const named = collapse([select.getAttribute('aria-label') ?? '']);
  if (named) return named;
  for (const label of Array.from(select.labels ?? [])) {
    const copy = label.cloneNode(true) as HTMLElement;
    copy.querySelectorAll('select').forEach((nested) => nested.remove());
    const text = collapse([copy.textContent ?? '']);
    if (text) return text;
  }
  return SELECT_FALLBACK_LABEL;
}

// Selects the option when it is still in the list and not already the selected one, and tells
// the page as a user's choice would.
export function chooseOption(select: HTMLSelectElement, option: HTMLOptionElement): void {
  const index = Array.from(select.options).indexOf(option);
  if (index < 0 || index === select.selectedIndex) return;
  select.selectedIndex = index;
  select.dispatchEvent(new Event('input', { bubbles: true }));
  select.dispatchEvent(new Event('change', { bubbles: true }));
}

function isUnavailable(option: HTMLOptionElement): boolean {
  const group = option.parentElement;
  return (
    option.disabled || (group?.tagName === 'OPTGROUP' && (group as HTMLOptGroupElement).disabled)
  );
}

function collapse(parts: readonly string[]): string {
  return parts.join(' ').replace(/\s+/g, ' ').trim();
}
