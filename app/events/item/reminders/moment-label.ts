// A moment as the event sheet writes it: the day as the core labels it against today, then the
// clock ("Thu 5. 2. 09:45").
import type { Day, LocalDateTime, TimeCalls } from '../../../core/time';

export function momentLabel(
  time: Pick<TimeCalls, 'weekdayDayLabel'>,
  moment: LocalDateTime,
  today: Day,
): string {
  return `${time.weekdayDayLabel(moment.slice(0, 10), today)} ${moment.slice(11, 16)}`;
}
