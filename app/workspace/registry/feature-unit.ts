// A feature unit: one slice of the workspace (the calendar, todos, people, …) with the record
// types it owns and, where it has one, the timeline it contributes to the plan views and the
// agenda. Units are plain records; the unit registry keeps them in their registration order.
import type { DayEntry } from '../../core/calendar';
import type { Day } from '../../core/time';

// A record type as a unit declares it. Everything a type decides about a record (its route,
// title and the reason it cannot be deleted) is answered by the core's type registry.
export interface RecordTypeDescriptor {
  name: string;
  label: string;
}

// A named inbox rule; this workspace has no inbox view, so none is ever evaluated.
export interface InboxRule {
  rule: string;
  group: string;
  order: number;
}

export interface DayRange {
  from: Day;
  to: Day;
}

// Entries of the open vault between two days (both included).
export type TimelineProvider = (range: DayRange) => DayEntry[];

export interface FeatureUnit {
  id: string;
  // Declarative: nothing checks them.
  depends: readonly string[];
  vault: string;
  types: readonly RecordTypeDescriptor[];
  inbox: readonly InboxRule[];
  timeline?: TimelineProvider;
}
