// The event's sheet on the 20000-record bench vault in Chromium: from its address to the frame
// after its title is drawn, and one edit made in it (a new location) from the change to the
// saved vault (the IndexedDB transaction that stores it complete), against the floor of saving
// the same records in the same page (JSON.stringify + AES-GCM + one IndexedDB put). Prints the
// medians and the ratio; run with VEMO_BENCH=1 (it asserts no times).
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import { benchRecords } from './support/bench-vault';
import { usePlanApp } from './support/plan-app';

const plan = usePlanApp();
const ROUNDS = 7;
const WEEK = '#/calendar/week/2026-03-02';

const median = (times: number[]) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)]!;

// The address set to the frame after the sheet's title editor is in the document.
function timeOpen(page: Page, hash: string): Promise<number> {
  return page.evaluate(
    (hash) =>
      new Promise<number>((resolve) => {
        const start = performance.now();
        location.hash = hash;
        const poll = () => {
          if (document.querySelector('[data-sheet-frame] [data-sheet-heading]'))
            requestAnimationFrame(() => resolve(performance.now() - start));
          else requestAnimationFrame(poll);
        };
        requestAnimationFrame(poll);
      }),
    hash,
  );
}

// A new location committed in the open sheet, to the stored vault's transaction complete. The
// listener captures the event, so it hears it before the page's own handler: the page's work
// after the save (publishing the state, drawing the week again) runs in that handler's
// microtasks, and is not the save's.
function timeEdit(page: Page, text: string): Promise<number> {
  return page.evaluate(
    (text) =>
      new Promise<number>((resolve) => {
        const field = [
          ...document.querySelectorAll<HTMLLabelElement>('[data-sheet-frame] label'),
        ].find((label) => label.textContent?.trim() === 'Location')!.control as HTMLInputElement;
        const put = IDBObjectStore.prototype.put;
        const start = performance.now();
        IDBObjectStore.prototype.put = function (...args: Parameters<IDBObjectStore['put']>) {
          IDBObjectStore.prototype.put = put;
          this.transaction.addEventListener('complete', () => resolve(performance.now() - start), {
            capture: true,
          });
          return put.apply(this, args);
        };
        field.value = text;
        field.dispatchEvent(new Event('change', { bubbles: true }));
      }),
    text,
  );
}

// The same records saved by hand: serialised, sealed with AES-GCM, put in a scratch database.
function timeSaveFloor(page: Page, records: Record<string, unknown>[]): Promise<number> {
  return page.evaluate(async (records) => {
    const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, [
      'encrypt',
    ]);
    const db = await new Promise<IDBDatabase>((resolve, reject) => {
      const open = indexedDB.open('vemo-bench-floor', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('kv');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const start = performance.now();
    const bytes = new TextEncoder().encode(JSON.stringify({ version: 2, recs: records }));
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const sealed = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, bytes);
    await new Promise<void>((resolve, reject) => {
      const tx = db.transaction('kv', 'readwrite');
      tx.objectStore('kv').put(sealed, 'current');
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    });
    const ms = performance.now() - start;
    db.close();
    return ms;
  }, records);
}

test.skipIf(!process.env.VEMO_BENCH)(
  'opening an event’s sheet and one saved edit on a 20000-record vault',
  async () => {
    const records = benchRecords();
    const page = await plan.open(records, { now: '2026-03-04T08:00', hash: WEEK });
    const opens: number[] = [];
    const edits: number[] = [];
    const floors: number[] = [];
    for (let round = 0; round < ROUNDS; round++) {
      // Events of the shown week, a different one each round.
      const id = `b${String(8 * (61 + round) + (round % 8)).padStart(6, '0')}`;
      opens.push(await timeOpen(page, `${WEEK}?sheet=event/item:${id}`));
      edits.push(await timeEdit(page, `Room ${round}`));
      floors.push(await timeSaveFloor(page, records));
      await page.evaluate((week) => (location.hash = week), WEEK);
      await page.locator('[data-sheet-frame]').waitFor({ state: 'detached' });
    }
    const result = {
      openMs: median(opens),
      editToSavedMs: median(edits),
      saveFloorMs: median(floors),
    };
    console.log(
      JSON.stringify({ ...result, saveRatio: result.editToSavedMs / result.saveFloorMs }),
    );
    expect(result.openMs).toBeGreaterThan(0);
  },
  600_000,
);
