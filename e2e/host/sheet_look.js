// Drives the event sheets in the real host window for their screenshots: the creation form
// empty and filled (a weekly repeat, two reminders, attendees), the created series member's
// sheet, and the question its Delete… asks. Evaluated into the page by the host test after
// plan_look.js (it uses planLook.go).
/* global planLook */
'use strict';

window.sheetLook = (() => {
  const { frame, until } = window.pageWait;
  const sheet = () => document.querySelector('[data-sheet-frame]');

  // A native select changed as the select menu would change it.
  function choose(select, value) {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  }

  function labelled(text) {
    const label = [...sheet().querySelectorAll('label')].find((l) => l.textContent.trim() === text);
    return label && (label.control ?? document.getElementById(label.htmlFor));
  }

  async function openNew(week, day) {
    await planLook.go(`${week}?sheet=event/new=1;date=${day};time=10:00`);
    await until(() => sheet()?.querySelector('input[placeholder="Untitled event"]'), 'the creation form');
    await frame();
  }

  async function fill() {
    const title = sheet().querySelector('input[placeholder="Untitled event"]');
    title.value = 'Design review';
    title.dispatchEvent(new Event('input', { bubbles: true }));
    choose(labelled('Repeat'), 'weekly');
    await frame();
    choose(labelled('Reminder'), '-15');
    await frame();
    const add = [...sheet().querySelectorAll('button')].find((b) => b.textContent.trim() === 'Add reminder');
    add?.click();
    for (const details of sheet().querySelectorAll('details')) details.open = true;
    await frame();
    const attendees = sheet().querySelector('textarea[aria-label="Attendees"]');
    attendees.value = 'Ana Novak <ana@example.com>\nBor Kralj';
    attendees.dispatchEvent(new Event('input', { bubbles: true }));
    await frame();
  }

  function scroll(top) {
    sheet().querySelector('[data-scroll-key="sheet"]').scrollTop = top;
  }

  // Creates the filled form's series and waits for the new event's own sheet.
  async function create() {
    const before = location.hash;
    sheet().dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true }));
    await until(() => location.hash !== before && sheet()?.querySelector('[data-sheet-heading]'), 'the new event’s sheet');
    await frame();
  }

  async function askDelete() {
    const button = await until(
      () => [...sheet().querySelectorAll('button')].find((b) => b.textContent.trim() === 'Delete…'),
      'Delete…',
    );
    button.click();
    await until(() => document.querySelector('[role="alertdialog"]'), 'the question');
    await frame();
  }

  // Answers the open question with its "Cancel".
  function dismiss() {
    const dialog = document.querySelector('[role="alertdialog"]');
    [...dialog.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Cancel').click();
  }

  const dark = () => document.documentElement.dataset.theme === 'dark';

  // The look's events lie months behind the machine's clock, so their reminders ring late as
  // soon as they exist, a few banners at a time, on the reminder clock's next tick (once a
  // second). Banners are closed until none has come for a tick and a half.
  async function closeReminderBanners() {
    const open = () => document.querySelectorAll('section[aria-label="Reminders"] button[aria-label="Dismiss"]');
    let quietSince = performance.now();
    for (let round = 0; round < 2000 && performance.now() - quietSince < 1500; round++) {
      const banners = open();
      if (banners.length > 0) quietSince = performance.now();
      for (const close of banners) close.click();
      await frame();
    }
  }

  return { openNew, fill, scroll, create, askDelete, dismiss, dark, closeReminderBanners };
})();
