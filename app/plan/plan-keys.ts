// The plan page's keys, as entries of the workspace's one key dispatcher: 1, 2 and 3 choose the
// view (2 not on a phone), t goes to today, and the left and right arrows step the period. They
// rest while something else has the keys: an overlay, a sheet, a gesture or the create popover.
import type { PlanView } from '../core/calendar';
import type { Shortcut } from '../keys/shortcut';

export interface PlanKeyActions {
  // Whether the plan has the keys now.
  free(): boolean;
  phone(): boolean;
  view(view: PlanView): void;
  today(): void;
  previous(): void;
  next(): void;
}

export function planKeys(act: PlanKeyActions): Shortcut[] {
  const entry = (
    id: string,
    key: string,
    label: string,
    run: () => void,
    when: () => boolean = act.free,
  ): Shortcut => ({ id, keys: [key], label, group: 'Calendar', when, run });
  return [
    entry('plan.day', '1', 'Day view', () => act.view('day')),
    entry(
      'plan.week',
      '2',
      'Week view',
      () => act.view('week'),
      () => act.free() && !act.phone(),
    ),
    entry('plan.month', '3', 'Month view', () => act.view('month')),
    entry('plan.today', 't', 'Today', act.today),
    entry('plan.previous', 'arrowleft', 'Previous period', act.previous),
    entry('plan.next', 'arrowright', 'Next period', act.next),
  ];
}
