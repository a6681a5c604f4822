// A month and the day that stands for it in the core's day calls. These only reshape the text:
// every rule about months stays in the core.
import type { Day, MonthKey } from '../core/time';

export function monthOf(day: Day): MonthKey {
  return day.slice(0, 7);
}

export function firstDayOf(month: MonthKey): Day {
  return `${month.slice(0, 7)}-01`;
}
