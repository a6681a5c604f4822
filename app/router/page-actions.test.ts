import { describe, expect, test } from 'vitest';
import {
  actionTooltip,
  barButtons,
  moreMenu,
  type MenuEntry,
  type PageAction,
} from './page-actions';

function action(id: string, kind: PageAction['kind'], more: Partial<PageAction> = {}): PageAction {
  return { id, label: id, icon: 'plus', kind, run: () => {}, ...more };
}

const primary = action('new', 'primary');
const secondary = action('today', 'secondary');
const menuA = action('print', 'menu');
const line = action('line', 'menu', { separator: true });
const menuB = action('export', 'menu');
const extra = action('help', 'menu');

const ids = (entries: readonly MenuEntry[] | undefined) =>
  entries?.map((entry) => (entry.kind === 'separator' ? '—' : entry.action.id));

describe('the "… actions" menu', () => {
  test.each([
    [
      'wide: menu actions, separators kept',
      [primary, secondary, menuA, line, menuB],
      [],
      false,
      ['print', '—', 'export'],
    ],
    [
      'wide: a separator between menu actions and extras',
      [menuA],
      [extra],
      false,
      ['print', '—', 'help'],
    ],
    ['wide: extras alone', [primary], [extra], false, ['help']],
    ['wide: buttons only, no menu', [primary, secondary], [], false, undefined],
    [
      'narrow: the buttons come first',
      [secondary, primary, menuA],
      [],
      true,
      ['new', 'today', 'print'],
    ],
    [
      'narrow: buttons, then the extras after a separator',
      [primary],
      [extra],
      true,
      ['new', '—', 'help'],
    ],
    ['narrow: nothing at all', [], [], true, undefined],
  ])('%s', (_name, actions, extras, phone, expected) => {
    const menu = moreMenu('Calendar', actions, extras, phone);
    expect(ids(menu?.entries)).toEqual(expected);
    if (menu) expect(menu.title).toBe('Calendar actions');
  });

  test('buttons stand in the bar only on wide screens', () => {
    expect(barButtons([menuA, primary, secondary], false)).toEqual({
      secondary: [secondary],
      primary,
    });
    expect(barButtons([menuA, primary, secondary], true)).toEqual({
      secondary: [],
      primary: undefined,
    });
  });

  test('a tooltip is the disabled reason, else the label with its shortcut', () => {
    expect(actionTooltip(action('a', 'primary', { kbd: 'mod+n', disabled: 'Read-only.' }))).toEqual(
      { text: 'Read-only.' },
    );
    expect(actionTooltip(action('a', 'primary', { kbd: 'mod+n' }))).toEqual({
      text: 'a',
      keys: 'mod+n',
    });
    expect(actionTooltip(action('a', 'primary', { disabled: false }))).toEqual({ text: 'a' });
  });
});
