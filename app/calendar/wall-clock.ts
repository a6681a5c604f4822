// Wall-clock readings in the product's fixed zone, from the platform's zone data.
import type { LocalDateTime } from '../core/time';

export const CLOCK_ZONE = 'Europe/Ljubljana';

// Built once and reused: formatters are costly to make.
const formatter = new Intl.DateTimeFormat('en-US', {
  timeZone: CLOCK_ZONE,
  calendar: 'gregory',
  numberingSystem: 'latn',
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hourCycle: 'h23',
});

type FieldName = 'year' | 'month' | 'day' | 'hour' | 'minute' | 'second';

// Wall-clock milliseconds of the instant's reading in Ljubljana (fields read as UTC), with the
// instant's own milliseconds added.
export function wallClockMillis(instant: number): number {
  const fields: Record<FieldName, number> = {
    year: 0,
    month: 1,
    day: 1,
    hour: 0,
    minute: 0,
    second: 0,
  };
  for (const part of formatter.formatToParts(new Date(instant))) {
    if (part.type in fields) fields[part.type as FieldName] = Number(part.value);
  }
  const { year, month, day, hour, minute, second } = fields;
  const wall = Date.UTC(year, month - 1, day, hour, minute, second);
  return wall + (((instant % 1000) + 1000) % 1000);
}

export function localNow(instant: number): LocalDateTime {
  return new Date(wallClockMillis(instant)).toISOString().slice(0, 19);
}
