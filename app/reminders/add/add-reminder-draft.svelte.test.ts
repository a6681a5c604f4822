// The add-reminder popover's state over the real core: the choices of the moment, going round
// them, reading a custom moment, and the entry that reaches the vault.
import { expect, test } from 'vitest';
import type { ReminderEntry } from '../../core/reminders';
import { OverlayStack } from '../../overlays/overlay-stack.svelte';
import { openVault, storedEvent, TEST_NOW } from '../../events/item/reminders/vault-testing';
import { AddReminderDraft } from './add-reminder-draft.svelte';
import { AddReminderHost } from './add-reminder-host.svelte';
import { NOT_A_DATE, readCustomMoment } from './custom-moment';

// Thursday 5 February 10:00–11:00; today is Wednesday the 4th.
const STANDUP = storedEvent('standup', {
  start: '2026-02-05T10:00:00',
  end: '2026-02-05T11:00:00',
});

async function draftAt(now: string, id = 'item:standup') {
  const vault = await openVault([STANDUP]);
  let added = 0;
  const draft = new AddReminderDraft({
    core: vault.core,
    write: vault.write,
    id,
    now: () => now,
    added: () => (added += 1),
  });
  return { vault, draft, added: () => added };
}

const shown = (draft: AddReminderDraft) =>
  draft.choices.map((choice) => [choice.label, choice.hint].filter(Boolean).join(' | '));

test.each([
  ['2026-02-04T00:00:00', true],
  ['2026-02-04T17:29:00', true],
  ['2026-02-04T17:29:59', true],
  ['2026-02-04T17:30:00', false],
  ['2026-02-04T23:59:00', false],
])('at %s "Today 18:00" is offered: %s', async (now, offered) => {
  const { draft } = await draftAt(now);
  expect(shown(draft)).toEqual([
    ...(offered ? ['Today 18:00 | Wed 4. 2.'] : []),
    'Tomorrow 09:00 | Thu 5. 2.',
    'Next Monday 09:00 | Mon 9. 2.',
    'Custom…',
  ]);
  expect(draft.chosen.label).toBe('Tomorrow 09:00');
});

test('Up and Down go round the list, "Custom…" included', async () => {
  const { draft } = await draftAt('2026-02-04T17:00:00');
  const path = (steps: (1 | -1)[]) =>
    steps.map((step) => {
      draft.move(step);
      return draft.chosen.label;
    });
  expect(path([1, 1, 1, 1])).toEqual([
    'Next Monday 09:00',
    'Custom…',
    'Today 18:00',
    'Tomorrow 09:00',
  ]);
  expect(path([-1, -1])).toEqual(['Today 18:00', 'Custom…']);
  expect(draft.custom).toBe(true);
});

test('a chosen "Today 18:00" gone at 17:30 leaves the choice on "Tomorrow 09:00"', async () => {
  const vault = await openVault([STANDUP]);
  let now = $state('2026-02-04T17:29:00');
  const draft = new AddReminderDraft({
    core: vault.core,
    write: vault.write,
    id: 'item:standup',
    now: () => now,
    added: () => {},
  });
  draft.choose('today');
  expect(draft.chosen.label).toBe('Today 18:00');
  now = '2026-02-04T17:30:00';
  expect(draft.chosen.label).toBe('Tomorrow 09:00');
  draft.move(-1);
  expect(draft.chosen.label).toBe('Custom…');
});

test.each([
  ['fri 9:00', 'Remind Fri 6. 2. 09:00', '2026-02-06T09:00:00'],
  ['jutri 18:00', 'Remind Thu 5. 2. 18:00', '2026-02-05T18:00:00'],
  // A day alone is at 09:00, a clock alone today.
  ['mon', 'Remind Mon 9. 2. 09:00', '2026-02-09T09:00:00'],
  ['14:30', 'Remind Wed 4. 2. 14:30', '2026-02-04T14:30:00'],
  ['5. 3. 7:15', 'Remind Thu 5. 3. 07:15', '2026-03-05T07:15:00'],
  // Words left over, or neither a day nor a clock.
  ['lunch', NOT_A_DATE, undefined],
  ['fri lunch', NOT_A_DATE, undefined],
  ['fri 25:00', NOT_A_DATE, undefined],
  ['for 1h', NOT_A_DATE, undefined],
])('"Remind at" reads %s as %s', async (text, shownText, at) => {
  const { vault } = await draftAt(TEST_NOW);
  expect(readCustomMoment(vault.core.time, text, '2026-02-04')).toEqual(
    at ? { at, text: shownText } : { text: shownText },
  );
});

test('a blank "Remind at" reads as nothing, and "Custom…" then adds nothing', async () => {
  const { vault, draft } = await draftAt(TEST_NOW);
  expect(readCustomMoment(vault.core.time, '  ', '2026-02-04')).toBeUndefined();
  draft.choose('custom');
  expect(await draft.submit()).toBe('needs-moment');
  draft.remindAt = 'lunch';
  expect(await draft.submit()).toBe('needs-moment');
  expect(vault.calls).toEqual([]);
});

test('adding sends the moment and the trimmed label under a fresh key', async () => {
  const { vault, draft, added } = await draftAt(TEST_NOW);
  draft.label = '  Call Ana  ';
  draft.move(1);
  expect(await draft.submit()).toBe('added');
  draft.label = '';
  draft.choose('custom');
  draft.remindAt = 'fri 9:00';
  expect(await draft.submit()).toBe('added');
  expect(vault.calls.map((call) => call.op)).toEqual(['reminder.add', 'reminder.add']);
  expect(vault.calls.map((call) => call.args.entry)).toEqual([
    { at: '2026-02-09T09:00:00', label: 'Call Ana' },
    { at: '2026-02-06T09:00:00' },
  ]);
  const stored = vault.record('item:standup').reminders as ReminderEntry[];
  expect(stored.map(({ at, label }) => ({ at, label }))).toEqual([
    { at: '2026-02-09T09:00:00', label: 'Call Ana' },
    { at: '2026-02-06T09:00:00', label: undefined },
  ]);
  expect(stored[0]!.key).toMatch(/^[0-9a-z]{26}$/);
  expect(stored[0]!.key).not.toBe(stored[1]!.key);
  expect(added()).toBe(2);
});

test('the "Reminder" group: moments from a day cannot be taken, "Tomorrow 09:00" can', async () => {
  const { vault, draft } = await draftAt(TEST_NOW);
  expect(draft.group.map(({ label, needsDay }) => `${label}${needsDay ? ' (needs a day)' : ''}`))
    .toMatchInlineSnapshot(`
    [
      "At start (needs a day)",
      "15 min before (needs a day)",
      "1 h before (needs a day)",
      "Evening before 18:00 (needs a day)",
      "Tomorrow 09:00",
      "Custom…",
    ]
  `);
  const tomorrow = draft.group.find((choice) => choice.key === 'tomorrow9')!;
  expect(await draft.addAt(tomorrow.at!)).toBe(true);
  expect(vault.calls[0]!.args.entry).toEqual({ at: '2026-02-05T09:00:00' });
});

test('a refusal keeps its message in the draft and adds nothing', async () => {
  const { vault, draft, added } = await draftAt(TEST_NOW, 'settings:main');
  const before = vault.record('settings:main');
  expect(await draft.submit()).toBe('failed');
  expect(draft.error).toBe("Reminders don't go on this");
  expect(draft.busy).toBe(false);
  expect(added()).toBe(0);
  expect(vault.record('settings:main')).toEqual(before);
});

test('the host holds a dialog entry while open: Escape closes it, and so does an added reminder', async () => {
  const vault = await openVault([STANDUP]);
  const overlays = new OverlayStack();
  const host = new AddReminderHost({
    core: vault.core,
    write: vault.write,
    overlays,
    now: () => TEST_NOW,
    phone: () => false,
  });
  host.open('item:standup');
  const first = host.draft;
  expect(overlays.has('dialog')).toBe(true);
  // Opening again replaces the popover with a fresh one, still one entry.
  host.open('item:standup');
  expect(host.draft).not.toBe(first);
  expect(overlays.size).toBe(1);
  overlays.closeTop();
  expect(host.draft).toBeUndefined();

  host.open('item:standup');
  expect(await host.draft!.submit()).toBe('added');
  expect(host.draft).toBeUndefined();
  expect(overlays.size).toBe(0);
});
