// The unlocked workspace in Chromium: its addresses, the rail's arrangement kept in the
// encrypted vault, the keys it answers, the sidebar's width and the theme.
import type { Page } from 'playwright-core';
import { expect, test } from 'vitest';
import {
  settled,
  turnProtectionOn,
  unlock,
  unlockButton,
  useStartupApp,
  workspace,
} from './support/startup-app';

const app = useStartupApp();

async function openWorkspace(before?: (page: Page) => Promise<void>): Promise<Page> {
  const page = await app.open(before);
  await workspace(page).waitFor();
  await page.getByRole('navigation', { name: 'Calendar navigation' }).waitFor();
  return page;
}

function railOrder(page: Page): Promise<string[]> {
  return page
    .locator('[data-rail-area] [data-tool]')
    .evaluateAll((tools) =>
      tools.map(
        (tool) =>
          `${tool.closest<HTMLElement>('[data-rail-area]')!.dataset.railArea}:${(tool as HTMLElement).dataset.tool}`,
      ),
    );
}

test('an empty address lands on this week’s canonical address; unknown pages are unavailable', async () => {
  const page = await openWorkspace();
  await expect
    .poll(() => page.evaluate(() => location.hash))
    .toMatch(/^#\/calendar\/week\/\d{4}-\d{2}-\d{2}$/);
  const monday = await page.evaluate(() => location.hash.slice(-10));
  expect(new Date(`${monday}T12:00:00Z`).getUTCDay()).toBe(1);
  // The redirects replaced the entry: there is nothing to go back to.
  expect(await page.getByRole('button', { name: 'Back' }).isDisabled()).toBe(true);

  // A week named by its Wednesday goes to its Monday; a sheet of a kind the workspace has no
  // view for is closed at once.
  await page.evaluate(() => (location.hash = '#/calendar/week/2026-03-04?sheet=folder/abc'));
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/calendar/week/2026-03-02');

  await page.evaluate(() => (location.hash = '#/nowhere'));
  await page.getByText('This page is unavailable.').waitFor();
  await page.getByRole('button', { name: 'Go to Calendar' }).click();
  await expect.poll(() => page.evaluate(() => location.hash)).toMatch(/^#\/calendar\/week\//);
});

test('Back and Forward follow the navigator, in the page bar and in the title bar', async () => {
  const page = await openWorkspace(async (page) => {
    await page.addInitScript(() => {
      const flags: unknown[] = [];
      Object.assign(window, {
        navigationFlags: flags,
        __PLUME_TITLEBAR__: {
          setNavigation: (state: { canBack: boolean; canForward: boolean }) =>
            flags.push([state.canBack, state.canForward]),
        },
      });
    });
  });
  const back = page.getByRole('button', { name: 'Back' });
  const forward = page.getByRole('button', { name: 'Forward' });
  await page.evaluate(() => (location.hash = '#/calendar/day/2026-03-14'));
  await expect.poll(() => back.isEnabled()).toBe(true);
  await back.click();
  await expect.poll(() => forward.isEnabled()).toBe(true);
  const flags = await page.evaluate(
    () => (window as unknown as { navigationFlags: boolean[][] }).navigationFlags,
  );
  expect(flags.at(-1)).toEqual([false, true]);
  expect(flags).toContainEqual([true, false]);
});

test('a keyboard move and a drag of rail tools are kept in the vault across a reload', async () => {
  const page = await openWorkspace();
  expect(await railOrder(page)).toEqual([
    'top:calendars',
    'top:agenda',
    'bottom:theme',
    'bottom:settings',
  ]);
  await page.getByRole('button', { name: 'Show agenda' }).focus();
  await page.keyboard.press('Alt+Shift+ArrowUp');
  await page.getByText('Show agenda moved to the top area').waitFor({ state: 'attached' });
  expect(await railOrder(page)).toEqual([
    'top:agenda',
    'top:calendars',
    'bottom:theme',
    'bottom:settings',
  ]);

  // The theme tool dragged above the agenda tool.
  const theme = await page.getByRole('button', { name: 'Switch colour theme' }).boundingBox();
  const agenda = await page.getByRole('button', { name: 'Show agenda' }).boundingBox();
  await page.mouse.move(theme!.x + 18, theme!.y + 20);
  await page.mouse.down();
  await page.mouse.move(agenda!.x + 18, agenda!.y + 20, { steps: 8 });
  await page.mouse.move(agenda!.x + 18, agenda!.y + 8, { steps: 2 });
  await page.mouse.up();
  const moved = ['top:theme', 'top:agenda', 'top:calendars', 'bottom:settings'];
  await expect.poll(() => railOrder(page)).toEqual(moved);

  await page.reload();
  await settled(page);
  await page.getByRole('navigation', { name: 'Calendar navigation' }).waitFor();
  expect(await railOrder(page)).toEqual(moved);
});

test('a preference another window changed first is refused in the save-error line', async () => {
  const first = await openWorkspace();
  const second = await openWorkspace();
  await first.getByRole('button', { name: 'Show agenda' }).focus();
  await first.keyboard.press('Alt+Shift+ArrowUp');
  await expect.poll(() => railOrder(first)).toContain('top:agenda');
  await second.getByRole('button', { name: 'Show agenda' }).focus();
  await second.keyboard.press('Alt+Shift+ArrowRight');
  await second
    .getByRole('alert')
    .filter({ hasText: 'Another window changed this vault. Lock and unlock to reload it.' })
    .waitFor();
});

test('F6 moves through the regions; the splitter steps by keys; the sidebar hides and returns', async () => {
  const page = await openWorkspace();
  const region = () =>
    page.evaluate(
      () => document.activeElement?.closest<HTMLElement>('[data-region]')?.dataset.region ?? null,
    );
  await page.keyboard.press('F6');
  expect(await region()).toBe('rail');
  await page.keyboard.press('F6');
  expect(await region()).toBe('sidebar');
  await page.keyboard.press('F6');
  expect(await region()).toBe('reading');
  await page.keyboard.press('Shift+F6');
  expect(await region()).toBe('sidebar');

  const splitter = page.getByRole('separator', { name: 'Calendars width' });
  await splitter.focus();
  await page.keyboard.press('ArrowRight');
  await expect.poll(() => splitter.getAttribute('aria-valuenow')).toBe('296');
  await page.getByText('296 px').waitFor();
  await page.keyboard.press('Shift+ArrowLeft');
  await expect.poll(() => splitter.getAttribute('aria-valuenow')).toBe('232');

  await page.getByRole('button', { name: 'Hide sidebar' }).click();
  await page.locator('#workspace-sidebar').waitFor({ state: 'detached' });
  await page.getByRole('button', { name: 'Show sidebar' }).click();
  await expect.poll(() => splitter.getAttribute('aria-valuenow')).toBe('232');
});

test('the theme switch changes colours only', async () => {
  const page = await openWorkspace();
  const tokens = () =>
    page.evaluate(() => {
      const style = getComputedStyle(document.documentElement);
      const read = (names: string[]) => names.map((name) => style.getPropertyValue(name).trim());
      return {
        colours: read([
          '--plume-background',
          '--plume-foreground',
          '--plume-canvas',
          '--label-blue',
          '--tip-bg',
        ]),
        rest: read(['--text-ui', '--row-h', '--plume-radius-xl', '--plume-fast', '--gutter']),
      };
    });
  const light = await tokens();
  await page.getByRole('button', { name: 'Switch colour theme' }).click();
  await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
  const dark = await tokens();
  expect(dark.rest).toEqual(light.rest);
  dark.colours.forEach((colour, index) => expect(colour).not.toBe(light.colours[index]));
});

test('a lock ends the undo history: after unlocking, Ctrl+Z says there is nothing to undo', async () => {
  const page = await openWorkspace();
  await turnProtectionOn(page);
  await unlock(page);
  await workspace(page).waitFor();
  await page.keyboard.press('Control+Shift+L');
  await unlockButton(page).waitFor();
  await unlock(page);
  await workspace(page).waitFor();
  await page.keyboard.press('Control+Z');
  await page.getByText('Nothing to undo').waitFor();
});
