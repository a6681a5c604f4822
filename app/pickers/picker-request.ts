// What a view hands the picker host to choose one day or one month, and what comes back.
//
//   host.open({ kind: 'date', label: 'Start', anchor: input, value: '2026-03-14',
//               onpick: (day) => form.setStart(day) });
import type { Core } from '../core';
import type { Day, MonthKey } from '../core/time';

// The core calls a picker needs; tests hand the loaded core.
export type PickerCore = Pick<Core, 'time' | 'calendar'>;

// A day (YYYY-MM-DD), or a month (YYYY-MM) when the request asks for months.
export type Picked = Day | MonthKey;

// The control that opened a picker: where the panel goes and where focus returns.
// An element fits; tests hand a small stand-in.
export interface PickerAnchor {
  readonly isConnected: boolean;
  focus(options?: FocusOptions): void;
  getBoundingClientRect(): { left: number; top: number; bottom: number };
  contains?(other: Node | null): boolean;
}

export interface PickerRequest {
  kind: 'date';
  // Names the picker; its field and lists are labelled with it.
  label: string;
  anchor?: PickerAnchor;
  // The chosen value, or null for "No date" / "No month".
  onpick: (value: Picked | null) => void;
  value?: Picked | null;
  // Typed days are read near this day rather than after today.
  near?: Day;
  month?: boolean;
  // Whether the picker offers "No date" / "No month" (it does unless told otherwise).
  allowClear?: boolean;
}
