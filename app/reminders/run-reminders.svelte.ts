// The reminders of the open workspace: the scheduler runs while the vault is loaded and stops
// with the layout that started it; banners follow every change of the vault state. Called once
// while the workspace layout is set up.
//
//   runReminders({ core, store, banners, menus, go: (route) => router.go(route) });
import { untrack } from 'svelte';
import type { AppStore } from '../backend/app-store.svelte';
import { write } from '../backend/write';
import type { Core } from '../core';
import type { BannerStack } from '../overlays/banners';
import type { MenuHost } from '../overlays/menus';
import { browserPageVisibility } from './page-visibility';
import { ReminderAnnouncer } from './reminder-announcer';
import { ReminderBanners } from './reminder-banners';
import { ReminderScheduler, type Timers } from './reminder-scheduler';
import { browserNotifications } from './system-notifications';

export interface ReminderWiring {
  core: Core;
  store: AppStore;
  banners: BannerStack;
  menus: MenuHost;
  go: (route: string) => void;
}

// The banner region's corner: where the snooze menu opens when its button is gone.
const BANNERS_TOP = 56;
const BANNERS_RIGHT_EDGE = 376;

const browserTimers: Timers = {
  every(ms, run) {
    const timer = setInterval(run, ms);
    return () => clearInterval(timer);
  },
};

export function runReminders({ core, store, banners, menus, go }: ReminderWiring): void {
  const page = browserPageVisibility(document, window);
  const reminderBanners = new ReminderBanners({
    core,
    banners,
    write,
    menus,
    go,
    // The application clock's reading, taken at the moment of asking.
    now: () => core.time.ljubljanaNow(Date.now()),
    snoozeFallback: () => ({ x: window.innerWidth - BANNERS_RIGHT_EDGE, y: BANNERS_TOP }),
  });
  const announcer = new ReminderAnnouncer({
    core,
    notifications: browserNotifications(window),
    banners: reminderBanners,
    page,
  });
  const scheduler = new ReminderScheduler({
    core,
    write,
    instant: () => Date.now(),
    timers: browserTimers,
    page,
    announcer,
  });
  $effect(() => {
    if (!store.ready) return;
    untrack(() => scheduler.start());
    return () => scheduler.stop();
  });
  $effect(() => {
    void store.version;
    if (store.ready) untrack(() => reminderBanners.stateChanged());
  });
}
