// Reminders firing in Chromium on a running clock (Playwright's, paused and moved by the tests):
// the moments of event, all-day and todo reminders, the banner and its Done and Snooze…,
// lateness, announcing once across a reload, a hidden page, and the system notification.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { event, record, usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const WEEK = '#/calendar/week/2026-02-02';
const DAY = '2026-02-05';

// A winter wall-clock time in Ljubljana, to the second.
function at(local: string): Date {
  return new Date(`${local}+01:00`);
}

function withReminders(
  base: Record<string, unknown>,
  reminders: Record<string, unknown>[],
): Record<string, unknown> {
  return { ...base, reminders };
}

function todo(
  slug: string,
  title: string,
  task: Record<string, unknown>,
  reminders: Record<string, unknown>[],
): Record<string, unknown> {
  return record({
    id: `item:${slug}`,
    type: 'item',
    slug,
    title,
    task: { status: 'todo', done: null, ...task },
    reminders,
  });
}

function banners(page: Page) {
  return page.getByRole('region', { name: 'Reminders' }).getByRole('alert');
}

async function bannerTexts(page: Page): Promise<string[]> {
  return banners(page).evaluateAll((alerts) =>
    alerts.map((alert) =>
      [...alert.querySelectorAll('p')].map((line) => line.textContent?.trim()).join(' | '),
    ),
  );
}

function open(records: Record<string, unknown>[], now: string): Promise<Page> {
  return plan.open(records, { now, hash: WEEK, clock: 'running', device: true });
}

// The clock stops just before `moment`, where a tick shows no banner yet; then it runs on.
async function runUpTo(page: Page, moment: string): Promise<void> {
  await page.clock.pauseAt(new Date(at(moment).getTime() - 2000));
  await page.clock.runFor(1500);
  expect(await banners(page).count()).toBe(0);
  await page.clock.resume();
}

// An event reminded at the given moments: each of its banners shows that the ticks up to its
// moment have run, and so that nothing else was announced in them.
function witness(reminders: { label: string; at: string }[]): Record<string, unknown> {
  return withReminders(
    event('witness', 'Witness', `${DAY}T18:00`, `${DAY}T19:00`),
    reminders.map((reminder, index) => ({ key: `w${index + 1}`, ...reminder })),
  );
}

test.each([
  {
    name: 'an event at 10:00 reminded 15 minutes before fires at 09:45',
    records: [
      withReminders(event('standup', 'Standup', `${DAY}T10:00`, `${DAY}T10:30`), [
        { key: 'r1', offset: -15 },
      ]),
    ],
    moment: `${DAY}T09:45:00`,
    banner: 'Standup | Reminder · 09:45',
  },
  {
    name: 'an all-day event reminded a day before fires at 09:00 the day before',
    records: [
      withReminders(event('trip', 'Trip', '2026-02-06', '2026-02-06', { allDay: true }), [
        { key: 'r1', offset: -1440 },
      ]),
    ],
    moment: `${DAY}T09:00:00`,
    banner: 'Trip | Reminder · 09:00',
  },
  {
    name: 'a todo reminded at its deadline fires at 09:00 of that day',
    records: [
      todo('rent', 'Pay rent', { deadline: DAY }, [{ key: 'r1', offset: 0, from: 'deadline' }]),
    ],
    moment: `${DAY}T09:00:00`,
    banner: 'Pay rent | Reminder · 09:00',
  },
])('$name', async ({ records, moment, banner }) => {
  const page = await open(records, `${DAY}T08:40`);
  await runUpTo(page, moment);
  await banners(page).first().waitFor();
  expect(await bannerTexts(page)).toEqual([banner]);
});

test('a snoozed reminder fires again at the chosen moment', async () => {
  const page = await open(
    [
      withReminders(event('review', 'Review', `${DAY}T13:15`, `${DAY}T14:00`), [
        { key: 'r1', offset: -15 },
      ]),
    ],
    `${DAY}T12:50`,
  );
  await runUpTo(page, `${DAY}T13:00:00`);
  await banners(page).first().waitFor();
  await page.clock.pauseAt(at(`${DAY}T13:00:10`));
  await banners(page).getByRole('button', { name: 'Snooze…' }).click();
  const menu = page.getByRole('menu', { name: 'Snooze' });
  await menu.getByRole('menuitem', { name: 'In 1 hour' }).click();
  await banners(page).first().waitFor({ state: 'detached' });
  await page.getByText('Snoozed until', { exact: false }).first().waitFor();
  await runUpTo(page, `${DAY}T14:00:10`);
  await banners(page).first().waitFor();
  expect(await bannerTexts(page)).toEqual(['Review | Reminder · 13:00 (late)']);
});

test('a moment passed before start fires late and is announced once; an old firing and a reload stay quiet', async () => {
  const page = await open(
    [
      withReminders(event('standup', 'Standup', `${DAY}T10:00`, `${DAY}T10:30`), [
        { key: 'r1', offset: -15 },
      ]),
      withReminders(event('review', 'Review', `${DAY}T10:15`, `${DAY}T11:00`), [
        { key: 'r1', offset: -15, fired: `${DAY}T10:00:00` },
      ]),
      witness([
        { label: 'First check', at: `${DAY}T10:47:00` },
        { label: 'Second check', at: `${DAY}T10:49:00` },
      ]),
    ],
    `${DAY}T10:45`,
  );
  await banners(page).first().waitFor();
  expect(await bannerTexts(page)).toEqual(['Standup | Reminder · 09:45 (late)']);
  await banners(page).getByRole('button', { name: 'Dismiss' }).click();
  await runUpTo(page, `${DAY}T10:47:00`);
  await banners(page).first().waitFor();
  expect(await bannerTexts(page)).toEqual(['First check | Reminder · 10:47']);

  await page.reload();
  await page.locator('[data-plan-grid]').waitFor();
  await runUpTo(page, `${DAY}T10:49:00`);
  await banners(page).first().waitFor();
  expect(await bannerTexts(page)).toEqual(['Second check | Reminder · 10:49']);
});

test('a hidden page notifies at once and shows the banner when it is in view again', async () => {
  const page = await open(
    [
      withReminders(event('standup', 'Standup', `${DAY}T10:00`, `${DAY}T10:30`), [
        { key: 'r1', offset: -15 },
      ]),
    ],
    `${DAY}T09:40`,
  );
  // A platform that allows notifications, recording them; and the page out of view.
  await page.evaluate(() => {
    const made: { title: string; tag?: string; notification: { onclick?: () => void } }[] = [];
    const closed: string[] = [];
    class Recorded {
      static permission = 'granted';
      onclick?: () => void;
      readonly title: string;
      constructor(title: string, options?: { tag?: string }) {
        this.title = title;
        made.push({ title, tag: options?.tag, notification: this });
      }
      close() {
        closed.push(this.title);
      }
    }
    Object.assign(window, { Notification: Recorded, made, closedTitles: closed });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await runUpTo(page, `${DAY}T09:45:00`);
  // The banner waits; the notification went out in the same tick.
  await page.waitForFunction(() => (window as unknown as { made: unknown[] }).made.length === 1);
  expect(await banners(page).count()).toBe(0);

  expect(
    await page.evaluate(() =>
      (window as unknown as { made: { title: string; tag: string }[] }).made.map(
        ({ title, tag }) => ({ title, tag }),
      ),
    ),
  ).toEqual([{ title: 'Reminder · 09:45', tag: 'item:standup#r1' }]);

  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {
      configurable: true,
      get: () => 'visible',
    });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await banners(page).first().waitFor();
  expect(await bannerTexts(page)).toEqual(['Standup | Reminder · 09:45']);

  // A click on the notification opens the event's sheet and closes the notification.
  await page.evaluate(() =>
    (
      window as unknown as { made: { notification: { onclick: () => void } }[] }
    ).made[0]!.notification.onclick(),
  );
  await expect
    .poll(() => page.evaluate(() => location.hash))
    .toBe(`#/calendar/day/${DAY}?sheet=event/standup`);
  expect(
    await page.evaluate(() => (window as unknown as { closedTitles: string[] }).closedTitles),
  ).toEqual(['Reminder · 09:45']);
});

test('"Done" on a todo’s banner completes it: its banners go and its later reminders stay quiet', async () => {
  const page = await open(
    [
      todo('rent', 'Pay rent', { day: DAY }, [
        { key: 'r1', at: `${DAY}T09:45:00`, label: 'Transfer the rent' },
        { key: 'r2', at: `${DAY}T09:45:00`, label: 'File the receipt' },
        { key: 'r3', at: `${DAY}T09:50:00`, label: 'Check the account' },
      ]),
      witness([{ label: 'Stretch', at: `${DAY}T09:50:00` }]),
    ],
    `${DAY}T09:40`,
  );
  await runUpTo(page, `${DAY}T09:45:00`);
  await expect.poll(() => banners(page).count()).toBe(2);
  await banners(page).last().getByRole('button', { name: 'Done' }).click();
  await page.getByText('Done · Pay rent').first().waitFor();
  await expect.poll(() => banners(page).count()).toBe(0);

  await runUpTo(page, `${DAY}T09:50:00`);
  await banners(page).first().waitFor();
  expect(await bannerTexts(page)).toEqual(['Stretch | Reminder · 09:50']);
});
