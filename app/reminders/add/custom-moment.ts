// A typed reminder moment ("fri 9:00", "jutri 18:00") as the quick-add reading understands it:
// the named day (else today) at the named clock (else 09:00). Text with words left over, or with
// neither a day nor a clock, is no moment at all.
//
//   readCustomMoment(core.time, 'fri 9:00', '2026-02-04')
//     → { at: '2026-02-06T09:00:00', text: 'Remind Fri 6. 2. 09:00' }
//   readCustomMoment(core.time, 'lunch', '2026-02-04')   → { text: 'Not a date' }
import type { Day, LocalDateTime, TimeCalls } from '../../core/time';

export const NOT_A_DATE = 'Not a date';
const DEFAULT_CLOCK = '09:00';

export interface CustomMoment {
  // Absent when the text names no moment.
  at?: LocalDateTime;
  text: string;
}

export function readCustomMoment(
  time: Pick<TimeCalls, 'parseQuickAdd' | 'weekdayDayLabel'>,
  text: string,
  today: Day,
): CustomMoment | undefined {
  if (text.trim() === '') return undefined;
  const reading = time.parseQuickAdd(text, today);
  if (reading.title !== '' || (!reading.day && !reading.time)) return { text: NOT_A_DATE };
  const day = reading.day ?? today;
  const clock = reading.time ?? DEFAULT_CLOCK;
  return {
    at: `${day}T${clock}:00`,
    text: `Remind ${time.weekdayDayLabel(day, today)} ${clock}`,
  };
}
