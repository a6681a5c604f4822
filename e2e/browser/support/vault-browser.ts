// One harness server and one Chromium for a vault test file; each test gets a fresh browser
// context (its own empty IndexedDB) and opens pages at the harness.
import type { BrowserContext, Page } from 'playwright-core';
import { launchChromiumBeside } from './chromium';
import { startVaultServer } from './vault-server';

export interface VaultBrowser {
  newContext(): Promise<BrowserContext>;
  openPage(context: BrowserContext): Promise<Page>;
  close(): Promise<void>;
}

export async function startVaultBrowser(): Promise<VaultBrowser> {
  const { browser, origin, close } = await launchChromiumBeside(await startVaultServer());
  return {
    newContext: () => browser.newContext(),
    async openPage(context) {
      const page = await context.newPage();
      await page.goto(`${origin}/`);
      await page.waitForFunction(() => 'vault' in window);
      return page;
    },
    close,
  };
}
