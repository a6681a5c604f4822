// One open menu: its request, the filter text, the items toggled while it was open and the
// active item. The menu host replaces it whole on every open, so nothing carries over.
import {
  isSelectable,
  startingIndex,
  stepIndex,
  selectableIndexes,
  visibleRows,
  type MenuRow,
} from './menu-rows';
import type { MenuItem, MenuRequest } from './menu-types';

export class OpenMenu {
  readonly request: MenuRequest;
  readonly onClose: (() => void) | undefined;
  readonly #fold: (text: string) => string;
  // Labels are folded once each, on the first filter that needs them.
  readonly #foldedLabels: (string | undefined)[] = [];
  #filter = $state.raw('');
  #query = $state.raw('');
  #rows = $state.raw<readonly MenuRow[]>([]);
  #toggled = $state.raw<readonly string[]>([]);
  #active = $state.raw<number | undefined>(undefined);

  constructor(request: MenuRequest, fold: (text: string) => string, onClose?: () => void) {
    this.request = request;
    this.#fold = fold;
    this.onClose = onClose;
    this.#refilter();
  }

  get filter(): string {
    return this.#filter;
  }

  get rows(): readonly MenuRow[] {
    return this.#rows;
  }

  // The index (in the request's items) of the active item.
  get active(): number | undefined {
    return this.#active;
  }

  get radio(): boolean {
    return this.request.initialId !== undefined;
  }

  get noMatch(): boolean {
    return selectableIndexes(this.#rows).length === 0;
  }

  setFilter(text: string): void {
    if (text === this.#filter) return;
    this.#filter = text;
    this.#refilter();
  }

  hover(index: number): void {
    if (this.#selectableRow(index)) this.#active = index;
  }

  step(step: 1 | -1): void {
    this.#active = stepIndex(this.#rows, this.#active, step);
  }

  toEdge(edge: 'first' | 'last'): void {
    const indexes = selectableIndexes(this.#rows);
    this.#active = edge === 'first' ? indexes[0] : indexes[indexes.length - 1];
  }

  // The check a row shows: a `keep` item's check flips each time it is chosen; in a radio menu
  // an item that does not say is checked when it is the chosen one.
  shownChecked(item: MenuItem): boolean {
    const checked = item.checked ?? (this.radio && item.id === this.request.initialId);
    return checked !== this.#toggled.includes(item.id);
  }

  toggle(item: MenuItem): void {
    this.#toggled = this.#toggled.includes(item.id)
      ? this.#toggled.filter((id) => id !== item.id)
      : [...this.#toggled, item.id];
  }

  // The item at this index when it is listed and can be chosen.
  selectableItem(index: number | undefined): MenuItem | undefined {
    return index === undefined ? undefined : this.#selectableRow(index)?.item;
  }

  #selectableRow(index: number): MenuRow | undefined {
    return this.#rows.find((row) => row.index === index && isSelectable(row.item));
  }

  #refilter(): void {
    this.#query = this.#filter === '' ? '' : this.#fold(this.#filter);
    this.#rows = visibleRows(this.request.items, this.#query, (index) => this.#foldLabel(index));
    this.#active = startingIndex(this.#rows, this.request.initialId, this.#query !== '');
  }

  #foldLabel(index: number): string {
    return (this.#foldedLabels[index] ??= this.#fold(this.request.items[index]?.label ?? ''));
  }
}
