import { expect, test, vi } from 'vitest';
import { browserNotifications } from './system-notifications';

interface Made {
  title: string;
  options?: NotificationOptions;
}

// A window whose Notification records what was made, or refuses with `refusal`.
function fakeWindow(permission: NotificationPermission, refusal?: Error) {
  const made: Made[] = [];
  const steps: string[] = [];
  const last: { notification?: { onclick: (() => void) | null } } = {};
  class FakeNotification {
    static permission = permission;
    static requestPermission = vi.fn();
    onclick: (() => void) | null = null;
    constructor(title: string, options?: NotificationOptions) {
      if (refusal) throw refusal;
      made.push({ title, options });
      last.notification = this;
    }
    close() {
      steps.push('close');
    }
  }
  const win = {
    Notification: FakeNotification as unknown as typeof Notification,
    focus: () => steps.push('focus'),
  };
  return { win, made, steps, last, requested: FakeNotification.requestPermission };
}

test.each<NotificationPermission>(['default', 'denied'])(
  'with permission %s nothing is shown and nothing is asked',
  (permission) => {
    const { win, made, requested } = fakeWindow(permission);
    expect(browserNotifications(win).show('Reminder · 09:45', 'item:a#r1', () => {})).toBe(false);
    expect(made).toEqual([]);
    expect(requested).not.toHaveBeenCalled();
  },
);

test('a granted notification carries the text and tag; its click focuses, opens, then closes', () => {
  const { win, made, steps, last } = fakeWindow('granted');
  const shown = browserNotifications(win).show('Reminder · 09:45', 'item:a#r1', () =>
    steps.push('open'),
  );
  expect(shown).toBe(true);
  expect(made).toEqual([{ title: 'Reminder · 09:45', options: { tag: 'item:a#r1' } }]);
  last.notification!.onclick!();
  expect(steps).toEqual(['focus', 'open', 'close']);
});

test('a platform that refuses the constructor counts as not shown, said once', () => {
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
  const { win } = fakeWindow('granted', new TypeError('Illegal constructor'));
  const notifications = browserNotifications(win);
  expect(notifications.show('Reminder', 'item:a#r1', () => {})).toBe(false);
  expect(notifications.show('Reminder', 'item:a#r2', () => {})).toBe(false);
  expect(warn).toHaveBeenCalledTimes(1);
  warn.mockRestore();
});

test('a fault of our own is not taken for the platform’s refusal', () => {
  const { win } = fakeWindow('granted', new RangeError('bug'));
  expect(() => browserNotifications(win).show('Reminder', 'item:a#r1', () => {})).toThrow('bug');
});
