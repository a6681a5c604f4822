// Opening, protecting, locking and unlocking the vault in Chromium through the real page.
import { expect, test } from 'vitest';
import {
  openSettings,
  PASSPHRASE,
  settled,
  turnProtectionOn,
  unlock,
  unlockButton,
  workspace,
  useStartupApp,
} from './support/startup-app';

const app = useStartupApp();

test('first run opens a new device-opened vault with no questions, and a reload opens it again', async () => {
  const page = await app.open();
  await expect.poll(() => workspace(page).isVisible()).toBe(true);
  expect(await page.getByLabel('Passphrase').count()).toBe(0);
  await openSettings(page);
  const protection = page.getByRole('switch', { name: 'Password protection' });
  expect(await protection.getAttribute('aria-checked')).toBe('false');
  await page
    .getByText(
      'Opens automatically on this device. Anyone using this device profile can open your space.',
    )
    .waitFor();

  await page.reload();
  await settled(page);
  await expect.poll(() => workspace(page).isVisible()).toBe(true);
  // The lock chord does nothing while the vault opens on this device.
  await page.keyboard.press('Control+Shift+L');
  await page.waitForTimeout(300);
  expect(await workspace(page).isVisible()).toBe(true);
});

test('protection on, lock, a wrong and the right passphrase, then protection off', async () => {
  const page = await app.open();
  await openSettings(page);
  await page.getByRole('switch', { name: 'Password protection' }).click();
  const dialog = page.getByRole('dialog', { name: 'Turn on password protection' });
  const first = dialog.getByLabel('New passphrase');
  const proceed = dialog.getByRole('button', { name: 'Continue' });
  // Focus starts in the prompt and Tab stays inside it.
  expect(await first.evaluate((input) => input === document.activeElement), 'opened').toBe(true);
  await first.fill('thirteen char');
  await dialog.getByLabel('Repeat passphrase').fill('thirteen char');
  expect(await proceed.isDisabled()).toBe(true);
  await first.fill(PASSPHRASE);
  await dialog.getByText('Passphrases do not match.').waitFor();
  await dialog.getByLabel('Repeat passphrase').fill(PASSPHRASE);
  // Repeat, Cancel, Continue, and round to the first field.
  for (let i = 0; i < 3; i += 1) await page.keyboard.press('Tab');
  expect(await first.evaluate((input) => input === document.activeElement), 'cycled').toBe(true);
  await proceed.click();
  await unlockButton(page).waitFor();

  // A reload still shows the lock screen: the device access is gone.
  await page.reload();
  await settled(page);
  await unlock(page, 'not the passphrase');
  await page
    .getByRole('alert')
    .getByText('Could not unlock. Check your passphrase or restore a valid backup.')
    .waitFor();
  expect(await page.getByLabel('Passphrase').inputValue()).toBe('');
  await unlock(page);
  await workspace(page).waitFor();

  await page.keyboard.press('Control+Shift+L');
  await unlockButton(page).waitFor();
  await unlock(page);
  await workspace(page).waitFor();

  await openSettings(page);
  await page.getByRole('switch', { name: 'Password protection' }).click();
  await page.getByText('Your passphrase is required when opening the app.').waitFor({
    state: 'detached',
  });
  expect(
    await page.getByRole('switch', { name: 'Password protection' }).getAttribute('aria-checked'),
  ).toBe('false');
  await page.reload();
  await settled(page);
  await expect.poll(() => workspace(page).isVisible()).toBe(true);
});

test('a protected vault locks after five minutes without a press; a press restarts the count', async () => {
  const page = await app.open((p) => p.clock.install());
  await turnProtectionOn(page);
  await unlock(page);
  await workspace(page).waitFor();

  await page.clock.runFor(240_000);
  await page.mouse.down();
  await page.mouse.up();
  await page.clock.runFor(240_000);
  expect(await workspace(page).isVisible()).toBe(true);
  await page.clock.runFor(61_000);
  await unlockButton(page).waitFor();
});

test('the theme switch on the lock screen changes the look but stores nothing', async () => {
  const page = await app.open();
  await turnProtectionOn(page);
  const theme = page.getByRole('button', { name: 'Switch colour theme' });
  await theme.click();
  expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
  expect(await theme.getAttribute('aria-pressed')).toBe('true');
  expect(await theme.getAttribute('title')).toBe('Use light theme');
  await page.reload();
  await settled(page);
  expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');

  // Chosen while open, the theme is kept in the vault and comes back with it.
  await unlock(page);
  await openSettings(page);
  await page.getByRole('radio', { name: 'Dark' }).click();
  await page.waitForTimeout(500);
  await page.keyboard.press('Control+Shift+L');
  await unlockButton(page).waitFor();
  expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
  await unlock(page);
  await workspace(page).waitFor();
  expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
});
