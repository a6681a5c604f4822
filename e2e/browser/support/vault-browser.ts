// One harness server and one Chromium for a vault test file; each test gets a fresh browser
// context (its own empty IndexedDB) and opens pages at the harness.
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchChromium } from './chromium';
import { startVaultServer, type VaultServer } from './vault-server';

export interface VaultBrowser {
  newContext(): Promise<BrowserContext>;
  openPage(context: BrowserContext): Promise<Page>;
  close(): Promise<void>;
}

export async function startVaultBrowser(): Promise<VaultBrowser> {
  const server: VaultServer = await startVaultServer();
  let browser: Browser;
  try {
    browser = await launchChromium();
  } catch (error) {
    await server.stop();
    throw error;
  }
  return {
    newContext: () => browser.newContext(),
    async openPage(context) {
      const page = await context.newPage();
      await page.goto(`${server.origin}/`);
      await page.waitForFunction(() => 'vault' in window);
      return page;
    },
    async close() {
      await browser.close();
      await server.stop();
    },
  };
}
