// What the time grid draws for its days, as the core answers it over the open vault: each day's
// all-day chips (in title order), its timed blocks placed in lanes, and which of the events shown
// only their source may change. Asked again whenever the vault's state moves on.
//
//   const grid = planGrid(core.calendar, ['2026-02-02', …, '2026-02-08']);
//   grid.days[1].blocks      // layout blocks of Tuesday
//   grid.readOnly['item:x']  // 'google': a downloaded event
import type { CalendarCalls, DayEntry, LayoutBlock } from '../core/calendar';
import type { Day } from '../core/time';

export type GridCalendar = Pick<CalendarCalls, 'dayEntries' | 'layoutLanes' | 'readOnlySources'>;

export interface GridDay {
  day: Day;
  allDay: DayEntry[];
  blocks: LayoutBlock[];
}

export interface PlanGrid {
  days: GridDay[];
  // Events only their source may change, with that source ('' when none).
  readOnly: Readonly<Record<string, string>>;
}

export function planGrid(calendar: GridCalendar, days: readonly Day[]): PlanGrid {
  const ids = new Set<string>();
  const out = days.map((day) => {
    // The core sorts a day's entries timed first, then by start, then by title, so the all-day
    // chips come out in title order.
    const entries = calendar.dayEntries(day);
    for (const entry of entries) ids.add(entry.id);
    const timed = entries.filter((entry) => !entry.allDay);
    return {
      day,
      allDay: entries.filter((entry) => entry.allDay),
      blocks: timed.length > 0 ? calendar.layoutLanes(timed) : [],
    };
  });
  const readOnly = ids.size > 0 ? calendar.readOnlySources([...ids]) : {};
  return { days: out, readOnly };
}
