// The one date field of the workspace: a text field showing a day (or a month) that takes typed
// dates and opens the picker beside itself. Typed text is read only once it differs from what
// the field shows, so a shown "3. 2." is never read again into another year. Text that reads as
// nothing stays in the field with "Not a date" (or "Not a month") under it.
//
//   const field = new DateField({ host, label: () => 'Start', value: () => start,
//                                 onchange: (day) => (start = day) });
//   field.input('jutri'); field.commit();   // onchange(tomorrow)
//   field.openPicker(inputElement);
import type { Day } from '../core/time';
import type { PickerHost } from './picker-host.svelte';
import { pickerMode, type PickerMode } from './picker-mode';
import type { Picked, PickerAnchor } from './picker-request';

export interface DateFieldOptions {
  host: PickerHost;
  label: () => string;
  value: () => Picked | null;
  onchange: (value: Picked | null) => void;
  month?: () => boolean;
  near?: () => Day | undefined;
  // Whether the field may be emptied (and the picker offers "No date"); it may unless told.
  allowClear?: () => boolean;
}

export interface FieldKey {
  readonly key: string;
  readonly altKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;
  readonly isComposing: boolean;
}

export class DateField {
  readonly #options: DateFieldOptions;
  // What the user has typed since the value was last shown; undefined while it is shown.
  #draft = $state<string | undefined>(undefined);
  #refusal = $state('');

  constructor(options: DateFieldOptions) {
    this.#options = options;
  }

  get text(): string {
    if (this.#draft !== undefined) return this.#draft;
    const value = this.#options.value();
    return value ? this.#mode().labelOf(value) : '';
  }

  // "Not a date" or "Not a month" after text that reads as nothing; empty otherwise.
  get refusal(): string {
    return this.#refusal;
  }

  get placeholder(): string {
    return this.#mode().placeholder;
  }

  input(text: string): void {
    this.#draft = text;
    this.#refusal = '';
  }

  // Reads what was typed (on Enter, or when the field is left).
  commit(): void {
    const draft = this.#draft;
    if (draft === undefined) return;
    if (draft.trim() === '') {
      // A field that must hold a value shows its value again.
      if (this.#clearable()) this.#set(null);
      else this.#show();
      return;
    }
    const value = this.#mode().read(draft);
    if (value === null) this.#refusal = this.#mode().refusal;
    else this.#set(value);
  }

  openPicker(anchor: PickerAnchor): void {
    this.#options.host.open({
      kind: 'date',
      label: this.#options.label(),
      anchor,
      value: this.#options.value(),
      near: this.#options.near?.(),
      month: this.#options.month?.() ?? false,
      allowClear: this.#clearable(),
      onpick: (value) => this.#set(value),
    });
  }

  // Enter reads the text; ArrowDown (with or without Alt) opens the picker. True when handled.
  key(event: FieldKey, anchor: PickerAnchor): boolean {
    if (event.isComposing || event.ctrlKey || event.metaKey || event.shiftKey) return false;
    if (event.key === 'Enter' && !event.altKey && this.#draft !== undefined) {
      this.commit();
      return true;
    }
    if (event.key === 'ArrowDown') {
      this.openPicker(anchor);
      return true;
    }
    return false;
  }

  #set(value: Picked | null): void {
    this.#show();
    this.#options.onchange(value);
  }

  #show(): void {
    this.#draft = undefined;
    this.#refusal = '';
  }

  #clearable(): boolean {
    return this.#options.allowClear?.() ?? true;
  }

  #mode(): PickerMode {
    const { host, month, near } = this.#options;
    return pickerMode(host.core, { month: month?.(), near: near?.() }, host.today());
  }
}
