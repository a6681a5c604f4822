// The "Event actions" menu of an event in the plan's grids and the agenda: open it, show its
// day, duplicate it, and for the user's own events delete it.
//
//   menus.open(point, eventActionItems(true, { open, showDay, duplicate, remove }), {
//     label: EVENT_ACTIONS_LABEL,
//   });
import { menuSeparator, type MenuItem } from '../../overlays/menus';

export const EVENT_ACTIONS_LABEL = 'Event actions';

export interface EventActions {
  open(): void;
  showDay(): void;
  duplicate(): void;
  remove(): void;
}

// `local`: the event is one of ours, so it may be deleted here.
export function eventActionItems(local: boolean, act: EventActions): MenuItem[] {
  const items: MenuItem[] = [
    { id: 'open', label: 'Open event details', icon: 'panel-right', run: act.open },
    { id: 'show-day', label: 'Show day', icon: 'calendar-days', run: act.showDay },
    { id: 'duplicate', label: 'Duplicate event…', icon: 'copy', run: act.duplicate },
  ];
  if (local) {
    items.push(menuSeparator(), {
      id: 'delete',
      label: 'Delete event…',
      icon: 'trash',
      danger: true,
      run: act.remove,
    });
  }
  return items;
}
