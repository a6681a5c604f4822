import { describe, expect, test } from 'vitest';
import { OverlayStack } from '../overlay-stack.svelte';
import { MenuHost } from './menu-host.svelte';
import { chooseOption, selectLabel, selectMenu, type IdLookup } from './select-menu';
import { opensMenu } from './select-takeover';

interface FakeOption {
  label: string;
  text: string;
  disabled: boolean;
  selected: boolean;
  parentElement: { tagName: string; disabled?: boolean } | null;
}

interface SelectSetup {
  options: (string | Partial<FakeOption>)[];
  selected?: number;
  attributes?: Record<string, string>;
  labels?: unknown[];
  width?: number;
}

// A drop-down select as far as the menu reads and changes it; `fired` lists its notifications.
function fakeSelect({
  options,
  selected = 0,
  attributes = {},
  labels = [],
  width = 180,
}: SelectSetup) {
  const fired: string[] = [];
  const list: FakeOption[] = options.map((option) => ({
    label: '',
    text: '',
    disabled: false,
    selected: false,
    parentElement: { tagName: 'SELECT' },
    ...(typeof option === 'string' ? { text: option } : option),
  }));
  const select = {
    options: list,
    labels,
    get selectedIndex() {
      return list.findIndex((option) => option.selected);
    },
    set selectedIndex(index: number) {
      list.forEach((option, at) => (option.selected = at === index));
    },
    getAttribute: (name: string) => attributes[name] ?? null,
    getBoundingClientRect: () => ({ width }),
    dispatchEvent: (event: Event) => fired.push(event.type),
  };
  select.selectedIndex = selected;
  return { select: select as unknown as HTMLSelectElement, list, fired };
}

const noIds: IdLookup = { getElementById: () => null };
const numbered = (count: number) => Array.from({ length: count }, (_, at) => `Option ${at + 1}`);

describe('a select as a menu', () => {
  test.each([
    [8, undefined],
    [9, 'Find an option…'],
  ])('%i options: filter %j', (count, search) => {
    const { select } = fakeSelect({ options: numbered(count) });
    expect(selectMenu(select, noIds).options.search).toBe(search);
  });

  test('one item per option: index ids, labels, the selected one checked, unavailable ones', () => {
    const lockedGroup = { tagName: 'OPTGROUP', disabled: true };
    const { select } = fakeSelect({
      options: [
        'Week',
        { label: 'Short', text: 'Long text' },
        { text: 'Month', disabled: true },
        { text: 'Year', parentElement: lockedGroup },
      ],
      selected: 1,
      width: 480,
    });
    const { items, options } = selectMenu(select, noIds);
    expect(items.map(({ id, label, checked, disabled }) => [id, label, checked, disabled])).toEqual(
      [
        ['0', 'Week', false, false],
        ['1', 'Short', true, false],
        ['2', 'Month', false, 'Unavailable'],
        ['3', 'Year', false, 'Unavailable'],
      ],
    );
    expect([options.initialId, options.minWidth, options.label]).toEqual([
      '1',
      360,
      'Choose an option',
    ]);
  });

  test('choosing selects a present, different option and notifies input then change', () => {
    const { select, list, fired } = fakeSelect({ options: ['a', 'b', 'c'] });
    const { items } = selectMenu(select, noIds);
    items[0]!.run!(); // already selected
    expect(fired).toEqual([]);
    items[2]!.run!();
    expect([select.selectedIndex, fired]).toEqual([2, ['input', 'change']]);
    list.splice(1, 1); // option "b" went away while the menu was open
    items[1]!.run!();
    expect([select.selectedIndex, fired.length]).toEqual([1, 2]);
  });

  test('chooseOption ignores an option of another select', () => {
    const { select, fired } = fakeSelect({ options: ['a'] });
    chooseOption(select, { selected: false } as HTMLOptionElement);
    expect(fired).toEqual([]);
  });

  test('opens as a radio menu at the select through the menu host', () => {
    const host = new MenuHost({ overlays: new OverlayStack(), fold: (t) => t, phone: () => false });
    const { select } = fakeSelect({ options: ['a', 'b'], selected: 1 });
    const anchor = Object.assign(select, { isConnected: true, focus: () => {} });
    const { items, options } = selectMenu(select, noIds);
    host.open(anchor, items, options);
    expect([host.menu?.radio, host.menu?.active, host.isOpenFor(anchor)]).toEqual([true, 1, true]);
  });
});

describe('the menu label of a select', () => {
  // A label element wrapping its select: the copy's text is the label's own words plus
  // whatever nested selects are still in it.
  const wrappingLabel = (words: string) => ({
    cloneNode: () => {
      let nested = [{ text: ' Week Month Year ' }];
      return {
        get textContent() {
          return words + nested.map((part) => part.text).join('');
        },
        querySelectorAll: () =>
          nested.map((part) => ({ remove: () => (nested = nested.filter((p) => p !== part)) })),
      };
    },
  });
  const ids: IdLookup = {
    getElementById: (id) => ({ textContent: { a: ' Plan ', b: 'view\n' }[id] ?? null }),
  };

  test.each([
    [{ 'aria-labelledby': 'a b', 'aria-label': 'Named' }, [], 'Plan view'],
    [{ 'aria-labelledby': 'missing', 'aria-label': ' Named ' }, [], 'Named'],
    [{}, [wrappingLabel('  Show\n as ')], 'Show as'],
    [{}, [wrappingLabel('')], 'Choose an option'],
  ])('%j with labels → %j', (attributes, labels, expected) => {
    const { select } = fakeSelect({ options: ['a'], attributes, labels });
    expect(selectLabel(select, ids)).toBe(expected);
  });
});

test.each([
  [{ key: ' ' }, true],
  [{ key: 'Enter' }, true],
  [{ key: 'ArrowDown', altKey: true }, true],
  [{ key: 'End' }, true],
  [{ key: 'm' }, true],
  [{ key: 'č' }, true],
  [{ key: 'm', altKey: true }, false],
  [{ key: 'm', ctrlKey: true }, false],
  [{ key: 'ArrowDown', metaKey: true }, false],
  [{ key: 'a', isComposing: true }, false],
  [{ key: 'Tab' }, false],
  [{ key: 'Escape' }, false],
  [{ key: 'ArrowLeft' }, false],
])('the key %j opens the menu: %s', (press, opens) => {
  expect(opensMenu({ altKey: false, ctrlKey: false, metaKey: false, ...press })).toBe(opens);
});
