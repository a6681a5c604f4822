// The envelope text the page has stored (the calendar's database, store `vault`, key
// `current`), read in the page through a connection of its own.
import type { Page } from 'playwright-core';

export function storedEnvelope(page: Page): Promise<string> {
  return page.evaluate(
    () =>
      new Promise<string>((found, failed) => {
        const opening = indexedDB.open('plume-calendar-v1');
        opening.onerror = () => failed(opening.error);
        opening.onsuccess = () => {
          const get = opening.result.transaction('vault').objectStore('vault').get('current');
          get.onsuccess = () => {
            opening.result.close();
            found(get.result as string);
          };
          get.onerror = () => failed(get.error);
        };
      }),
  );
}
