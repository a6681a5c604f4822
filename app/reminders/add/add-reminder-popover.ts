// The add-reminder popover as the rest of the page uses it: the workspace layout provides the
// one host (and mounts its view beside the other overlay hosts); a sheet opens it for a record.
//
//   const reminders = provideAddReminderPopover();      // the layout, once
//   <AddReminderPopoverView host={reminders} />
//   getAddReminderPopover().open('item:k1', button);    // any workspace view
import { getContext, setContext } from 'svelte';
import { getAppStore } from '../../backend/app-store-context';
import { write } from '../../backend/write';
import { getCore } from '../../core/core-context';
import { getOverlayStack } from '../../overlays/overlay-stack.svelte';
import { AddReminderHost } from './add-reminder-host.svelte';

export { default as AddReminderPopoverView } from './AddReminderPopover.svelte';
export { AddReminderHost } from './add-reminder-host.svelte';

const KEY = Symbol('add-reminder popover');

// Made while the workspace layout starts, after it has set the core, the app store and the
// overlay stack.
export function provideAddReminderPopover(): AddReminderHost {
  const store = getAppStore();
  const host = new AddReminderHost({
    core: getCore(),
    write,
    overlays: getOverlayStack(),
    now: () => store.now,
    phone: () => store.phone,
  });
  return setContext(KEY, host);
}

export function getAddReminderPopover(): AddReminderHost {
  const host = getContext<AddReminderHost | undefined>(KEY);
  if (!host) throw new Error('the add-reminder popover is set by the workspace layout');
  return host;
}
