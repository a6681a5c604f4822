// The bench vault of the browser benchmarks: 20000 records (just under the 5 MiB a vault may
// hold, beside the 19 baseline records): a year of events, eight a day from 1 January 2026
// between 08:00 and 16:00 in the vault's own calendar, and tasks (kept without a view) for the
// rest. `extra` adds fields to the record at each index.
//
//   benchRecords()                                     // the plain vault
//   benchRecords((i) => (i < 200 ? { reminders } : {}))
import { record } from './plan-app';

export const BENCH_RECORDS = 20000 - 19;
export const BENCH_EVENTS = 3000;

export function benchRecords(
  extra: (index: number) => Record<string, unknown> = () => ({}),
): Record<string, unknown>[] {
  return Array.from({ length: BENCH_RECORDS }, (_, i) => {
    const base = record({
      id: `item:b${String(i).padStart(6, '0')}`,
      type: 'item',
      slug: `b${i}`,
      title: `Entry ${i}`,
    });
    if (i >= BENCH_EVENTS) return { ...base, task: { status: 'todo', done: null }, ...extra(i) };
    const day = new Date(Date.UTC(2026, 0, 1) + Math.floor(i / 8) * 86_400_000)
      .toISOString()
      .slice(0, 10);
    const hour = String(8 + (i % 8)).padStart(2, '0');
    const time = {
      start: `${day}T${hour}:00:00`,
      end: `${day}T${hour}:30:00`,
      allDay: false,
      source: 'atrium',
      calendar: 'Personal',
    };
    return { ...base, time, ...extra(i) };
  });
}
