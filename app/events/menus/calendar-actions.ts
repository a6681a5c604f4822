// The "Calendar actions" menu of an empty place on the plan's grids: a new event there (at the
// minute under the pointer in a time column), and the day, week or today to show.
//
//   calendarActionItems({ day: '2026-02-05', minute: 600 }, act)
//   // New event at 10:00…, New all-day event…, —, Show day, Show week, Go to today
import { menuSeparator, type MenuItem } from '../../overlays/menus';
import { clockText } from '../../plan/grid-geometry';
import type { Day } from '../../core/time';

export const CALENDAR_ACTIONS_LABEL = 'Calendar actions';

// A place on a grid: a day, and in a time column the minute of the day.
export interface CalendarPlace {
  day: Day;
  minute?: number;
}

export interface CalendarActions {
  newTimed(minute: number): void;
  newAllDay(): void;
  showDay(): void;
  showWeek(): void;
  goToday(): void;
}

export function calendarActionItems(place: CalendarPlace, act: CalendarActions): MenuItem[] {
  const items: MenuItem[] = [];
  const { minute } = place;
  if (minute !== undefined) {
    items.push({
      id: 'new-timed',
      label: `New event at ${clockText(minute)}…`,
      icon: 'plus',
      run: () => act.newTimed(minute),
    });
  }
  items.push(
    { id: 'new-all-day', label: 'New all-day event…', icon: 'calendar-plus', run: act.newAllDay },
    menuSeparator(),
    { id: 'show-day', label: 'Show day', icon: 'calendar-days', run: act.showDay },
    { id: 'show-week', label: 'Show week', icon: 'calendar-range', run: act.showWeek },
    { id: 'today', label: 'Go to today', icon: 'calendar', run: act.goToday },
  );
  return items;
}
