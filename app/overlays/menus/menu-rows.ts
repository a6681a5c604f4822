// Which items a menu lists for its filter text, and which of them can be chosen.
//
//   const rows = visibleRows(items, fold('kol'), foldLabel);
//   rows.filter((row) => row.kind === 'item' && isSelectable(row.item));
//
// Rows carry the item's index in the request, so an item keeps its element id
// (`atrium-menu-item-<index>`) whatever the filter hides.
import type { MenuItem } from './menu-types';

export interface MenuRow {
  readonly kind: 'item' | 'heading' | 'separator';
  readonly item: MenuItem;
  readonly index: number;
}

// Filter text shorter than this leaves the `searchOnly` items out.
export const SEARCH_ONLY_FROM = 2;

export function isSelectable(item: MenuItem): boolean {
  return !item.disabled && !item.separator && item.run !== undefined;
}

function kindOf(item: MenuItem): MenuRow['kind'] {
  if (item.separator) return 'separator';
  return item.group !== undefined && item.run === undefined ? 'heading' : 'item';
}

// `query` is the filter text already folded by the same normaliser as `foldLabel`; empty means
// no filter.
export function visibleRows(
  items: readonly MenuItem[],
  query: string,
  foldLabel: (index: number) => string,
): MenuRow[] {
  const rows = items.map((item, index): MenuRow => ({ kind: kindOf(item), item, index }));
  if (query === '') return rows.filter((row) => !row.item.searchOnly);
  const searchOnlyShown = [...query].length >= SEARCH_ONLY_FROM;
  const shown: MenuRow[] = [];
  // A heading waits until an item below it matches, so no heading stands alone.
  let heading: MenuRow | undefined;
  for (const row of rows) {
    if (row.kind === 'heading') heading = row;
    if (row.kind !== 'item' || row.item.run === undefined) continue;
    if (row.item.searchOnly && !searchOnlyShown) continue;
    if (!foldLabel(row.index).includes(query)) continue;
    if (heading) shown.push(heading);
    heading = undefined;
    shown.push(row);
  }
  return shown;
}

export function selectableIndexes(rows: readonly MenuRow[]): number[] {
  return rows.filter((row) => row.kind === 'item' && isSelectable(row.item)).map((r) => r.index);
}

// The item the menu starts on: the radio menu's chosen one while nothing is typed, else the
// first that can be chosen.
export function startingIndex(
  rows: readonly MenuRow[],
  initialId: string | undefined,
  filtering: boolean,
): number | undefined {
  const selectable = rows.filter((row) => row.kind === 'item' && isSelectable(row.item));
  const initial = filtering ? undefined : selectable.find((row) => row.item.id === initialId);
  return (initial ?? selectable[0])?.index;
}

// One step among the items that can be chosen, wrapping at both ends.
export function stepIndex(
  rows: readonly MenuRow[],
  active: number | undefined,
  step: 1 | -1,
): number | undefined {
  const indexes = selectableIndexes(rows);
  if (indexes.length === 0) return undefined;
  const at = active === undefined ? -1 : indexes.indexOf(active);
  if (at < 0) return step === 1 ? indexes[0] : indexes[indexes.length - 1];
  return indexes[(at + step + indexes.length) % indexes.length];
}
