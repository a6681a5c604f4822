// Edits for the crash test in the real host window: each edit creates the event "Crash <n>"
// through the creation sheet, on the week of 9 March 2026, and counts as saved once the plan
// draws it (the page applies a change only after its save has completed). Evaluated into the
// page by the host test.
'use strict';

window.saveCrash = (() => {
  const week = '#/calendar/week/2026-03-09';
  const { frame, until } = window.pageWait;

  // The numbers of the crash events the plan shows, ascending.
  function numbers() {
    return [...document.querySelectorAll('[data-event-id]')]
      .map((block) => /^Crash (\d+),/.exec(block.getAttribute('aria-label') ?? ''))
      .filter(Boolean)
      .map((match) => Number(match[1]))
      .sort((a, b) => a - b);
  }

  async function found() {
    location.hash = week;
    await until(() => document.querySelector('[data-column-day="2026-03-15"]'), 'the week');
    await frame();
    return numbers();
  }

  // Event n goes to day n mod 7 of the week, a quarter of an hour later for each full week of
  // edits, so the blocks stay apart enough to be drawn.
  async function create(n) {
    const day = `2026-03-${String(9 + (n % 7)).padStart(2, '0')}`;
    const minute = Math.floor(n / 7) * 15;
    const time = `${String(Math.floor(minute / 60) % 24).padStart(2, '0')}:${String(minute % 60).padStart(2, '0')}`;
    location.hash = `${week}?sheet=event/new=1;date=${day};time=${time};title=Crash%20${n}`;
    await until(() => document.querySelector('[data-sheet-frame] input[placeholder="Untitled event"]')?.value === `Crash ${n}`, 'the creation form');
    document.querySelector('[data-sheet-frame]').dispatchEvent(
      new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true }));
    await until(() => numbers().includes(n), `Crash ${n} on the plan`);
  }

  return { found, create };
})();
