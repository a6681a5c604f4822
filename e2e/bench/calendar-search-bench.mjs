// Event search over the open vault session in Chromium: 20000 events, queries through the
// page's call path (arguments in, the first 100 matches out as JSON and parsed, as the search
// lists them), against a floor of a plain
// JavaScript filter over the same events' lower-cased texts in the same page.
//
//   e2e/bench/build-bench-module.sh build-calops-wasm /tmp/calendar-bench.js e2e/bench/calendar-search-module.cpp
//   node e2e/bench/calendar-search-bench.mjs /tmp/calendar-bench.js
//
// Also a repeating series of 366 events created in one call.
//
// The page builds a state's search texts while idle (`calendar.prepareSearch`): after the vault
// opens that folds every event; after an edit only the edited one, the rest carried over. Both
// are reported, then the first search, the letters of a typed query, a search after an edit and
// the agenda's week. The goal for every search is under 16 ms (one frame).
import { runInBenchPage } from './bench-page.mjs';

await runInBenchPage('calendar-search-bench.mjs', async () => {
  const { call } = await globalThis.openBenchCore();
  const time = (f) => {
    const t0 = performance.now();
    const out = f();
    return [performance.now() - t0, out];
  };
  const middle = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

  // A year of daily occurrences in one call on a new vault (the 20000-record vault below has
  // no room for 366 more), as the page runs it: the operation, the document
  // check of the changes and the new document's bytes, then discarded.
  const seriesCall = (i) => ({
    opId: `series${i}`,
    op: 'event.series.create',
    args: {
      id: 'item:series',
      fields: { title: 'Pills', start: '2026-02-03T08:00', end: '2026-02-03T08:15' },
      rule: { frequency: 'daily', interval: 1, count: 366 },
      offsets: [-5],
    },
    at: '2026-02-02T09:00:00',
    actor: { who: 'kalo', device: 'mac' },
  });
  call('session.openNew', {});
  const series = [];
  for (let i = 0; i < 5; i++) {
    const [ms, prepared] = time(() => call('session.prepare', { call: seriesCall(i) }).value);
    if (prepared.outcome.status !== 'applied') throw new Error(JSON.stringify(prepared.outcome));
    call('session.discard', {});
    series.push(ms);
  }
  const document = call('bench.calendarVault', {}).bytes;
  const opened = call('session.open', {}, document).value;
  if (opened.error) throw new Error(opened.error);
  // What the page does when idle after the vault opens: fold every event's text once.
  const [prepareMs] = time(() => call('calendar.prepareSearch', {}));
  const [firstMs, first] = time(
    () => call('calendar.searchEvents', { query: 'lunch', limit: 100 }).value.events,
  );
  // As the user types, letter by letter, on that state.
  const typing = ['c', 'ca', 'caf', 'cafe', 'cafe o', 'cafe of'].map(
    (query) => time(() => call('calendar.searchEvents', { query, limit: 100 }))[0],
  );
  // One edit makes a new state: its texts carry over but for the edited event.
  const edit = call('session.prepare', {
    call: {
      opId: 'edit1',
      op: 'event.edit',
      args: { id: 'item:e7', fields: { title: 'Café Ana' } },
      at: '2026-02-02T09:00:00',
      actor: { who: 'kalo', device: 'mac' },
    },
  }).value;
  if (edit.outcome.status !== 'applied') throw new Error(JSON.stringify(edit.outcome));
  call('session.commit', {});
  const [afterEditPrepareMs] = time(() => call('calendar.prepareSearch', {}));
  const [afterEditSearchMs, afterEdit] = time(
    () => call('calendar.searchEvents', { query: 'cafe ana', limit: 100 }).value,
  );
  if (afterEdit.total !== 1) throw new Error(`the edited event is not found: ${afterEdit.total}`);
  // The agenda's question (no words, a week) builds no texts.
  const [agendaMs] = time(() =>
    call('calendar.searchEvents', {
      query: '',
      range: { first: '2026-03-02', last: '2026-03-08' },
      limit: 100,
    }),
  );

  const queries = ['lunch', 'ana 12', 'cistilka', 'office', 'berlin 19', 'zzz', 'agenda 4', 'e'];
  const searches = [];
  const floors = [];
  const views = call('calendar.eventViews', {}).value;
  const texts = views.map((v) =>
    [v.title, v.location, v.description, v.calendar].join(' ').toLowerCase(),
  );
  const counts = {};
  for (let round = 0; round < 15; round++) {
    for (const query of queries) {
      const [ms, found] = time(
        () =>
          call('calendar.searchEvents', {
            query,
            calendar: null,
            range: null,
            limit: 100,
          }).value,
      );
      searches.push(ms);
      counts[query] = found.total;
      const words = query.split(' ');
      floors.push(time(() => views.filter((v, i) => words.every((w) => texts[i].includes(w))))[0]);
    }
  }
  return {
    series366Ms: middle(series),
    events: views.length,
    prepareOnOpenMs: prepareMs,
    firstSearchMs: firstMs,
    typingMs: typing,
    afterEditPrepareMs,
    afterEditSearchMs,
    agendaWeekMs: agendaMs,
    firstHits: first.length,
    medianSearchMs: middle(searches),
    worstSearchMs: Math.max(...searches),
    medianFloorMs: middle(floors),
    counts,
    ratioToFloor: middle(searches) / middle(floors),
    underOneFrame: middle(searches) < 16,
  };
});
