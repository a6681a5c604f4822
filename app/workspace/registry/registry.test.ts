import { describe, expect, test, vi } from 'vitest';
import type { VaultRecord } from '../../core/session';
import type { FeatureUnit } from './feature-unit';
import { OpsModuleSlot } from '../../backend/ops-module';
import type { RecordSection } from './registry-entries';
import { UnitRegistry } from './unit-registry';
import { registerFeatures } from './registration';
import { BASE_UNIT, WorkspaceRegistry } from './workspace-registry';

const unit = (
  id: string,
  types: string[] = [],
  timeline?: FeatureUnit['timeline'],
): FeatureUnit => ({
  id,
  depends: [],
  vault: id,
  types: types.map((name) => ({ name, label: name })),
  inbox: [],
  timeline,
});

const loader = () => Promise.reject(new Error('not loaded in these tests'));
const person = { id: 'person:ana', type: 'person', slug: 'ana' } as VaultRecord;

describe('unit registry', () => {
  test('refuses a late unit, a unit twice, a type twice, and timelines before sealing', () => {
    const units = new UnitRegistry();
    const events = () => [];
    units.register(unit('kernel', ['item', 'folder']));
    units.register(unit('calendar', ['event'], events));
    expect(() => units.register(unit('calendar'))).toThrow(
      'registry: feature "calendar" defined twice',
    );
    // The types before the clash stay entered.
    expect(() => units.register(unit('notes', ['note', 'event']))).toThrow(
      'registry: type "event" registered twice (notes)',
    );
    expect(units.typeNamed('note')?.unit).toBe('notes');
    expect(() => units.timelines()).toThrow('registry: lookup before sealRegistry()');
    units.seal();
    expect(() => units.register(unit('people'))).toThrow(
      'registry: sealed, "people" comes too late',
    );
    expect(units.timelines()).toEqual([events]);
    expect(units.typeNamed('folder')?.unit).toBe('kernel');
  });
});

describe('workspace registry', () => {
  test('a base entry is replaced once by a feature unit; two feature units never share a key', () => {
    const registry = new WorkspaceRegistry();
    expect(registry.unit).toBe(BASE_UNIT);
    registry.page('plan', loader);
    registry.setUnit('calendar');
    const planPage = () => Promise.reject(new Error('the calendar plan'));
    registry.page('plan', planPage);
    expect(registry.pages.get('plan')).toBe(planPage);
    expect(() => registry.page('plan', loader)).toThrow(
      'registry: page "plan" registered twice (unit calendar)',
    );
    registry.sheet('event', loader);
    expect(() => registry.sheet('event', loader)).toThrow(
      'registry: sheet "event" registered twice (unit calendar)',
    );
    registry.sidebar([
      { key: 'calendar', label: 'Calendar', icon: 'calendar', href: '#/calendar', order: 30 },
    ]);
    expect(() =>
      registry.sidebar([
        { key: 'calendar', label: 'Calendar', icon: 'calendar', href: '#/c', order: 1 },
      ]),
    ).toThrow('registry: sidebar "calendar" registered twice (unit calendar)');
  });

  test('sections come in their order, filtered by `when`, and obey the duplicate rule', () => {
    const registry = new WorkspaceRegistry();
    const section = (key: string, order: number, when?: RecordSection['when']): RecordSection => ({
      key,
      order,
      label: key,
      load: loader,
      when,
    });
    registry.setUnit('calendar');
    registry.section('person', section('reminders', 5));
    registry.section('person', section('links', 1));
    registry.section(
      'person',
      section('hidden', 3, () => false),
    );
    expect(registry.sectionsFor(person, {}).map((s) => s.key)).toEqual(['links', 'reminders']);
    expect(() => registry.section('person', section('links', 9))).toThrow(
      'registry: section "person/links" registered twice (unit calendar)',
    );
  });

  test('actions: a throwing provider gives nothing, a lazy one gives its actions once loaded', async () => {
    const registry = new WorkspaceRegistry();
    const remind = {
      id: 'reminder.add',
      label: 'Add reminder…',
      kind: 'menu' as const,
      icon: 'bell',
      run: () => {},
    };
    const load = vi.fn(async () => () => [remind]);
    registry.actions('person', () => {
      throw new Error('broken provider');
    });
    registry.actionsLazy('person', load);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(registry.actionsFor(person, {})).toEqual([]);
    await registry.loadActions('person');
    await registry.loadActions('person');
    expect(load).toHaveBeenCalledTimes(1);
    expect(registry.actionsFor(person, {})).toEqual([remind]);
  });

  test('a derived value is computed again only when the state or the minute changes', () => {
    const registry = new WorkspaceRegistry();
    const derive = vi.fn((_state: unknown, now: string) => now);
    registry.derive('agenda', derive);
    const state = {};
    expect(registry.value('agenda', state, '2026-02-03T09:30:05')).toBe('2026-02-03T09:30:05');
    expect(registry.value('agenda', state, '2026-02-03T09:30:55')).toBe('2026-02-03T09:30:05');
    expect(derive).toHaveBeenCalledTimes(1);
    registry.value('agenda', state, '2026-02-03T09:31:00');
    registry.value('agenda', {}, '2026-02-03T09:31:00');
    expect(derive).toHaveBeenCalledTimes(3);
    expect(registry.value('missing', state, '2026-02-03T09:31:00')).toBeNull();
  });
});

test('the operations module slot loads once and refuses before it is set', async () => {
  const slot = new OpsModuleSlot<number>();
  expect(() => slot.get()).toThrow('no op module: main calls setOps()');
  const load = vi.fn(async () => 42);
  slot.set(load);
  expect(await slot.get()).toBe(42);
  expect(slot.get()).toBe(slot.get());
  expect(load).toHaveBeenCalledTimes(1);
});

test('the page registers the nine units in order and the calendar’s go commands', () => {
  const { units, registry } = registerFeatures();
  expect(units.units().map((unit) => unit.id)).toEqual([
    'kernel',
    'inbox',
    'todos',
    'calendar',
    'notes',
    'wiki',
    'people',
    'projects',
    'real-estate',
  ]);
  expect(units.typeNamed('event')?.unit).toBe('calendar');
  const went: string[] = [];
  const month = registry.commands.get('go.calendar.month')!;
  expect(month).toMatchObject({ label: 'Calendar › Month', group: 'Go to', kbd: '3' });
  void month.run({ go: (location) => went.push(location), today: '2026-03-14' });
  void registry.commands
    .get('go.calendar.week')!
    .run({ go: (location) => went.push(location), today: '2026-03-14' });
  expect(went).toEqual(['#/calendar/month/2026-03', '#/calendar/week/2026-03-14']);
});
