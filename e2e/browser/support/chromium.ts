// Debian's Chromium driven by playwright-core: never a downloaded browser. The flags keep it
// off the network (this machine has none) and let it run as root in a container.
import { chromium, type Browser } from 'playwright-core';

export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.VEMO_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// A server for the pages and one Chromium beside it, torn down together (the server also when
// the browser cannot start).
export interface ServedBrowser {
  browser: Browser;
  origin: string;
  close(): Promise<void>;
}

export async function launchChromiumBeside(server: {
  origin: string;
  stop(): Promise<void>;
}): Promise<ServedBrowser> {
  let browser: Browser;
  try {
    browser = await launchChromium();
  } catch (error) {
    await server.stop();
    throw error;
  }
  return {
    browser,
    origin: server.origin,
    async close() {
      await browser.close();
      await server.stop();
    },
  };
}
