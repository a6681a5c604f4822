// Drives the reminders in the real host window for their screenshots: events created now with
// a reminder at their start, so the scheduler announces them at its next tick as banners; the
// "Snooze" menu of the newest banner; the add-reminder popover of an event's sheet. Evaluated
// into the page by the host test.
'use strict';

window.reminderLook = (() => {
  const { frame, until } = window.pageWait;

  // Today and the minute now on the product's clock.
  function now() {
    const parts = Object.fromEntries(
      new Intl.DateTimeFormat('en-GB', {
        timeZone: 'Europe/Ljubljana', year: 'numeric', month: '2-digit', day: '2-digit',
        hour: '2-digit', minute: '2-digit', hourCycle: 'h23',
      }).formatToParts(new Date()).map((part) => [part.type, part.value]),
    );
    return { day: `${parts.year}-${parts.month}-${parts.day}`, clock: `${parts.hour}:${parts.minute}` };
  }

  const banners = () => document.querySelectorAll('[aria-label="Reminders"] [role="alert"]').length;

  // Creates an event starting this minute with a reminder at its start, through the form.
  async function createDue(title) {
    const { day, clock } = now();
    location.hash = `#/calendar/day/${day}?sheet=event/new=1;date=${day};time=${clock};reminderOffset=0`;
    const field = await until(
      () => document.querySelector('[data-sheet-frame] input[placeholder="Untitled event"]'),
      'the creation form',
    );
    field.value = title;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    await frame();
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true }));
    await until(() => document.querySelector('[data-sheet-heading]'), 'the new event’s sheet');
    return location.hash;
  }

  // `count` banners on the plan of today, without a sheet.
  async function announce(titles) {
    const before = banners();
    for (const title of titles) await createDue(title);
    location.hash = `#/calendar/day/${now().day}`;
    await until(() => banners() >= Math.min(3, before + titles.length), 'the banners');
    await frame();
  }

  async function snooze() {
    const button = [...document.querySelectorAll('[aria-label="Reminders"] button')].find(
      (b) => b.textContent.trim().startsWith('Snooze'),
    );
    button.click();
    await until(() => document.querySelector('[role="menu"]'), 'the snooze menu');
    await frame();
  }

  function closeAll() {
    for (let i = 0; i < 4; i++) window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  }

  // The add-reminder popover of a new event's sheet, through "Add reminder" → "Custom…".
  async function popover(title) {
    await createDue(title);
    const add = await until(
      () => [...document.querySelectorAll('[data-sheet-frame] button')].find((b) => b.textContent.trim() === 'Add reminder'),
      'Add reminder',
    );
    add.click();
    const custom = await until(
      () => [...document.querySelectorAll('[role="menu"] [role^="menuitem"]')].find((i) => i.textContent.includes('Custom…')),
      'Custom…',
    );
    custom.click();
    await until(() => document.querySelector('[role="dialog"][aria-label="Add reminder"]'), 'the popover');
    await frame();
  }

  const dark = () => document.documentElement.dataset.theme === 'dark';

  return { announce, snooze, closeAll, popover, banners, dark };
})();
