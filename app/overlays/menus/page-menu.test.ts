import { expect, test } from 'vitest';
import type { PageAction } from '../../router/page-actions';
import { moreMenuRequest } from './page-menu';

test('the "… actions" menu keeps its entries, separators and title', () => {
  const ran: string[] = [];
  const action = (id: string, more: Partial<PageAction> = {}): PageAction => ({
    id,
    label: id,
    icon: 'plus',
    kind: 'menu',
    run: () => ran.push(id),
    ...more,
  });
  const { items, options } = moreMenuRequest({
    title: 'Calendar actions',
    entries: [
      { kind: 'action', action: action('today', { kbd: 't', checked: true }) },
      { kind: 'separator' },
      { kind: 'action', action: action('delete', { danger: true, disabled: 'Read-only.' }) },
    ],
  });
  expect(options.label).toBe('Calendar actions');
  expect(
    items.map(({ id, kbd, checked, danger, disabled, separator }) => [
      id,
      kbd,
      checked,
      danger,
      disabled,
      separator,
    ]),
  ).toEqual([
    ['today', 't', true, undefined, undefined, undefined],
    [items[1]!.id, undefined, undefined, undefined, undefined, true],
    ['delete', undefined, undefined, true, 'Read-only.', undefined],
  ]);
  items[0]!.run!();
  expect(ran).toEqual(['today']);
});
