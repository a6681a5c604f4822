// Drives the plan in the real host window for its benchmark and its screenshots: fills a week
// with events through the grid's own gestures (a drag and the create popover for each), then
// times the week's render, a drag's frames and a drop. Evaluated into the page by the host test
// (plan_look_e2e.cpp); everything it does, a user could do with the pointer and keyboard.
'use strict';

window.planLook = (() => {
  const { frame } = window.pageWait;
  const HOUR = () => document.querySelector('[data-column-day]').getBoundingClientRect().height / 24;

  function pointer(type, target, x, y) {
    target.dispatchEvent(
      new PointerEvent(type, {
        clientX: x, clientY: y, button: 0, buttons: 1, pointerType: 'mouse', bubbles: true,
        cancelable: true,
      }),
    );
  }

  async function go(hash) {
    if (location.hash === hash) return;
    location.hash = hash;
    await frame();
    await frame();
  }

  // Types the title into the open popover and creates the event.
  async function createFromPopover(title) {
    const input = document.querySelector('[role="dialog"][aria-label="New event"] input');
    if (!input) throw new Error('the create popover did not open');
    input.value = title;
    input.dispatchEvent(new Event('input', { bubbles: true }));
    await frame();
    const before = document.querySelectorAll('[data-event-id]').length;
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
    for (let waited = 0; waited < 600; waited++) {
      await frame();
      if (document.querySelectorAll('[data-event-id]').length > before) return;
    }
    throw new Error(`"${title}" was not created`);
  }

  // A drag over `day` from `start` to `end` minutes, scrolled so both are in view.
  async function dragTimed(day, start, end) {
    const scroller = document.querySelector('[data-time-scroll]');
    scroller.scrollTop = Math.max(0, ((start - 60) * HOUR()) / 60);
    await frame();
    const column = document.querySelector(`[data-column-day="${day}"]`);
    const box = column.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = (minute) => box.top + (minute * HOUR()) / 60 + 1;
    pointer('pointerdown', column, x, y(start));
    for (const minute of [start + 5, (start + end) / 2, end - 10]) {
      pointer('pointermove', window, x, y(minute));
      await frame();
    }
    pointer('pointerup', window, x, y(end - 10));
    await frame();
  }

  async function dragAllDay(first, last) {
    const cell = (day) => document.querySelector(`[data-all-day="${day}"]`).getBoundingClientRect();
    const from = cell(first);
    const to = cell(last);
    // The row scrolls once it is full: press near its visible top.
    const y = document.querySelector('[data-all-day-row]').getBoundingClientRect().top + 12;
    pointer('pointerdown', document.querySelector(`[data-all-day="${first}"]`), from.left + 8, y);
    pointer('pointermove', window, from.left + 20, y);
    await frame();
    pointer('pointermove', window, to.left + to.width / 2, y);
    await frame();
    pointer('pointerup', window, to.left + to.width / 2, y);
    await frame();
  }

  const DAYS = ['2026-03-09', '2026-03-10', '2026-03-11', '2026-03-12', '2026-03-13', '2026-03-14', '2026-03-15'];
  const NAMES = ['Standup', 'Design review', 'Lunch with Ana', 'Focus time', 'Budget', 'Call', 'Gym', 'Dentist', 'Planning', '1:1'];

  // `count` events over the week of 9 March 2026: every tenth a one- or two-day all-day event,
  // the rest 15 minutes to two hours long between 07:00 and 21:00, overlapping.
  async function seed(count) {
    await go('#/calendar/week/2026-03-09');
    for (let i = 0; i < count; i++) {
      const day = DAYS[i % 7];
      if (i % 10 === 9) {
        await dragAllDay(day, DAYS[Math.min(6, (i % 7) + (i % 2))]);
      } else {
        const start = 7 * 60 + ((i * 37) % (13 * 60));
        const snapped = start - (start % 15);
        await dragTimed(day, snapped, snapped + 15 * (1 + (i % 8)));
      }
      await createFromPopover(`${NAMES[i % NAMES.length]} ${i}`);
    }
    return document.querySelectorAll('[data-event-id]').length;
  }

  const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

  // The address to the view updated (script), then style and layout.
  function timeRender(hash) {
    return new Promise((resolve) => {
      const start = performance.now();
      addEventListener('hashchange', () => {
        const script = performance.now() - start;
        void document.body.offsetHeight;
        resolve({ script, layout: performance.now() - start - script });
      }, { once: true });
      location.hash = hash;
    });
  }

  async function dragFrames() {
    const block = document.querySelector('[data-column-day] [data-event-id]');
    const box = block.getBoundingClientRect();
    pointer('pointerdown', block, box.left + 4, box.top + 4);
    const work = [];
    for (let step = 1; step <= 40; step++) {
      pointer('pointermove', window, box.left + 4 + step * 6, box.top + 4 + step * 3);
      const started = await frame();
      void document.body.offsetHeight;
      work.push(performance.now() - started);
    }
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    await frame();
    return work;
  }

  async function drop(index) {
    const blocks = document.querySelectorAll('[data-column-day] [data-event-id]');
    const block = blocks[(index * 37) % blocks.length];
    const id = block.dataset.eventId;
    const before = block.style.top;
    const box = block.getBoundingClientRect();
    pointer('pointerdown', block, box.left + 4, box.top + 4);
    for (const dy of [6, 24, 48]) {
      pointer('pointermove', window, box.left + 4, box.top + 4 + dy);
      await frame();
    }
    const start = performance.now();
    pointer('pointerup', window, box.left + 4, box.top + 52);
    for (let waited = 0; waited < 600; waited++) {
      await frame();
      const moved = document.querySelector(`[data-event-id="${id}"]`);
      if (moved && moved.style.top !== before) return performance.now() - start;
    }
    return NaN;
  }

  async function measure(rounds) {
    const week = [];
    const empty = [];
    // Each render is timed from an address change, so start elsewhere.
    await go('#/calendar/week/2026-04-06');
    for (let round = 0; round < rounds; round++) {
      week.push(await timeRender('#/calendar/week/2026-03-09'));
      await frame();
      empty.push(await timeRender('#/calendar/week/2026-04-06'));
      await frame();
    }
    await go('#/calendar/week/2026-03-09');
    const frames = await dragFrames();
    const drops = [];
    for (let round = 0; round < rounds; round++) drops.push(await drop(round));
    const medians = (times) => ({
      script: median(times.map((t) => t.script)),
      layout: median(times.map((t) => t.layout)),
    });
    return {
      budgetMs: 16,
      events: document.querySelectorAll('[data-event-id]').length,
      weekRenderMs: medians(week),
      emptyWeekRenderMs: medians(empty),
      dragFrameMs: { median: median(frames), max: Math.max(...frames) },
      dropToFrameMs: median(drops),
    };
  }

  // A local calendar through the panel's dialog, as a user adds one.
  async function addCalendar(name, colour) {
    const show = document.querySelector('[data-tool="calendars"][aria-label="Show calendars"]');
    if (show) show.click();
    await frame();
    document.querySelector('#workspace-sidebar .add').click();
    await frame();
    const field = document.querySelector('[role="dialog"] input[aria-label="New calendar name"]');
    field.value = name;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    document.querySelector(`[role="dialog"] input[value="${colour}"]`).click();
    await frame();
    document.querySelector('[role="dialog"] button[type="submit"]').click();
    for (let waited = 0; waited < 300; waited++) {
      await frame();
      if (!document.querySelector('[role="dialog"][aria-label], [role="dialog"][aria-labelledby]')) return;
    }
    throw new Error(`the calendar "${name}" was not added`);
  }

  // Types into the plan's search field (an empty text clears it).
  async function search(text) {
    const field = document.querySelector('input[aria-label="Search events"]');
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    await frame();
    await frame();
  }

  // Shows a sidebar panel through its rail tool.
  async function panel(name) {
    const show = document.querySelector(`[data-tool="${name}"][aria-label="Show ${name}"]`);
    if (show) show.click();
    await frame();
  }

  return { seed, measure, go, addCalendar, search, panel };
})();
