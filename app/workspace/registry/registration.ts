// The feature units of this workspace and what they register, once, when the page starts and
// before any vault is open. Pages, sheets and record actions join as their views are built.
//
//   const { units, registry } = registerFeatures();
import { opsModule } from '../../backend/ops-module';
import { loadCore } from '../../core';
import type { FeatureUnit } from './feature-unit';
import { UnitRegistry } from './unit-registry';
import { WorkspaceRegistry } from './workspace-registry';
import type { Command } from './registry-entries';

const type = (name: string, label: string) => ({ name, label });
const rules = (...names: string[]) => names.map((rule, order) => ({ rule, group: rule, order }));

export const KERNEL_UNIT: FeatureUnit = {
  id: 'kernel',
  depends: [],
  vault: 'settings',
  types: [
    type('item', 'Item'),
    type('folder', 'Folder'),
    type('proposal', 'Proposal'),
    type('mark', 'Mark'),
    type('settings', 'Settings'),
  ],
  inbox: [],
};

// The eight units after the kernel, in their order.
export const FEATURE_UNITS: readonly FeatureUnit[] = [
  { id: 'inbox', depends: ['todos'], vault: 'inbox', types: [], inbox: rules('A4', 'H5', 'RR') },
  {
    id: 'todos',
    depends: [],
    vault: 'todos',
    types: [type('todo', 'Todo')],
    inbox: rules('R1', 'TL'),
  },
  {
    id: 'calendar',
    depends: ['todos'],
    vault: 'calendar',
    types: [type('event', 'Event')],
    inbox: rules('T2', 'GONE'),
  },
  { id: 'notes', depends: [], vault: 'notes', types: [type('note', 'Note')], inbox: [] },
  { id: 'wiki', depends: ['notes'], vault: 'wiki', types: [type('topic', 'Topic')], inbox: [] },
  {
    id: 'people',
    depends: [],
    vault: 'people',
    types: [type('person', 'Person'), type('org', 'Organization')],
    inbox: rules('birthdays'),
  },
  {
    id: 'projects',
    depends: [],
    vault: 'projects',
    types: [type('project', 'Project')],
    inbox: [],
  },
  {
    id: 'real-estate',
    depends: [],
    vault: 'real-estate',
    types: [type('place', 'Place')],
    inbox: [],
  },
];

// "Calendar › Day", "… Week", "… Month": today's day, week or month.
function goCommands(): Command[] {
  return (['day', 'week', 'month'] as const).map((view, index) => ({
    id: `go.calendar.${view}`,
    label: `Calendar › ${view[0]!.toUpperCase()}${view.slice(1)}`,
    group: 'Go to',
    icon: 'calendar',
    kbd: String(index + 1),
    keywords: 'calendar plan schedule view',
    run: ({ go, today }) => {
      if (!go || !today) return;
      go(`#/calendar/${view}/${view === 'month' ? today.slice(0, 7) : today}`);
    },
  }));
}

export function registerFeatures(): { units: UnitRegistry; registry: WorkspaceRegistry } {
  opsModule.set(loadCore);
  const units = new UnitRegistry();
  const registry = new WorkspaceRegistry();
  units.register(KERNEL_UNIT);
  for (const unit of FEATURE_UNITS) units.register(unit);
  units.seal();
  registry.setUnit('calendar');
  registry.page('plan', () => import('../../plan/PlanPage.svelte').then((m) => m.default));
  registry.sheet('item', () => import('../../events/item/ItemSheet.svelte').then((m) => m.default));
  registry.sheet('event', () =>
    import('../../events/create/EventCreateSheet.svelte').then((m) => m.default),
  );
  for (const command of goCommands()) registry.command(command);
  return { units, registry };
}
