import { beforeAll, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { SlotCursor } from './slot-cursor.svelte';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

const WEEK = [
  '2026-02-02',
  '2026-02-03',
  '2026-02-04',
  '2026-02-05',
  '2026-02-06',
  '2026-02-07',
  '2026-02-08',
];

test('the cursor starts on today’s slot, or at 09:00 on the first day', () => {
  const today = new SlotCursor();
  today.place(WEEK, '2026-02-04', 10 * 60 + 7);
  expect(today.cursor).toEqual({ day: '2026-02-04', anchor: 600, head: 600 });
  const elsewhere = new SlotCursor();
  elsewhere.place(WEEK, '2026-03-01', 600);
  expect(elsewhere.cursor).toEqual({ day: '2026-02-02', anchor: 540, head: 540 });
});

test('Shift extends a selection, Left and Right change the day, Escape collapses then removes', () => {
  const cursor = new SlotCursor();
  cursor.place(WEEK, '2026-03-01', 0);
  cursor.step(1, true);
  cursor.step(1, true);
  cursor.stepDay(WEEK, -1); // before the first day: stays
  cursor.stepDay(WEEK, 1);
  expect(cursor.span).toEqual({ start: 540, end: 585 });
  expect(cursor.label(core.time, '2026-03-01')).toBe('Tue 3. 2. 09:00–09:45');
  expect(cursor.escape()).toBe(true);
  expect(cursor.span).toEqual({ start: 570, end: 600 });
  expect(cursor.escape()).toBe(true);
  expect(cursor.cursor).toBeNull();
  expect(cursor.escape()).toBe(false);
});

test('the cursor stays inside the day', () => {
  const cursor = new SlotCursor();
  cursor.place(['2026-02-02'], '2026-02-02', 1439);
  cursor.step(1, false);
  expect(cursor.cursor?.head).toBe(1425);
  expect(cursor.span).toEqual({ start: 1410, end: 1440 });
});
