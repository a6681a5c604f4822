// Alt+D and Alt+H act on the newest reminder banner: Done, and Snooze… When no reminder banner
// offers the action, the entry stands aside so the press reaches whatever else answers it.
//
//   keys.register(...bannerShortcuts(banners, (id) => snoozePointOf(id)));
import type { Shortcut } from '../../keys/shortcut';
import type { BannerStack, SnoozePoint } from './banner-stack.svelte';

export function bannerShortcuts(
  banners: BannerStack,
  snoozeFrom: (id: number) => SnoozePoint | undefined,
): Shortcut[] {
  return [
    {
      id: 'banner.done',
      keys: ['alt+d'],
      when: () => banners.newestReminder?.onDone !== undefined,
      run: () => {
        const banner = banners.newestReminder;
        if (banner) banners.done(banner.id);
      },
    },
    {
      id: 'banner.snooze',
      keys: ['alt+h'],
      when: () => banners.newestReminder?.onSnooze !== undefined,
      run: () => {
        const banner = banners.newestReminder;
        if (banner) banners.snooze(banner.id, snoozeFrom(banner.id));
      },
    },
  ];
}
