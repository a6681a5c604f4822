import { beforeAll, describe, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { PlanState, type PlanParams } from './plan-state.svelte';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

// 2026-02-11 is a Wednesday; its week runs 9–15 February.
const TODAY = '2026-02-11';

function plan(params: PlanParams, { phone = false, today = TODAY } = {}) {
  const went: string[] = [];
  const state = new PlanState(core, (route) => went.push(route), { params, today, phone });
  return { state, went };
}

describe('view and anchor from the address', () => {
  test.each([
    // params, phone, view, anchor, title
    [{ view: 'day', date: '2026-02-11' }, false, 'day', '2026-02-11', 'Wed 11. 2. 2026'],
    [{ view: 'week', date: '2026-02-09' }, false, 'week', '2026-02-09', '9.–15. 2. 2026'],
    [{ view: 'month', date: '2026-02' }, false, 'month', TODAY, 'February 2026'],
    [{ view: 'month', date: '2026-03' }, false, 'month', '2026-03-01', 'March 2026'],
    [{ view: 'agenda', date: '2026-02-09' }, false, 'week', '2026-02-09', '9.–15. 2. 2026'],
    [{}, false, 'week', TODAY, '9.–15. 2. 2026'],
    [{ view: 'week', date: '2026-02-09' }, true, 'day', '2026-02-09', 'Mon 9. 2. 2026'],
    [{ view: 'month', date: '2026-03' }, true, 'month', '2026-03-01', 'March 2026'],
  ] as const)('%j on phone %s: %s of %s', (params, phone, view, anchor, title) => {
    const { state } = plan(params, { phone });
    expect([state.view, state.anchor, state.title]).toEqual([view, anchor, title]);
  });

  test('a phone turns a week address into the day address of its anchor, and does not remember it', () => {
    const { state } = plan({ view: 'week', date: '2026-02-09' }, { phone: true });
    expect(state.phoneReplacement).toBe('#/calendar/day/2026-02-09');
    expect(state.viewToRemember).toBeUndefined();
    expect(state.days).toEqual(['2026-02-09']);

    state.viewportChanged(false);
    expect(state.phoneReplacement).toBeUndefined();
    expect(state.viewToRemember).toBe('week');
    expect(state.days).toHaveLength(7);
  });
});

describe('"Today" and the steps', () => {
  test.each([
    ['day', TODAY, true],
    ['day', '2026-02-12', false],
    ['week', '2026-02-09', true],
    ['week', '2026-02-16', false],
    ['month', '2026-02', true],
    ['month', '2026-01', false],
  ] as const)('%s %s: "Today" disabled %s', (view, date, disabled) => {
    const { state, went } = plan({ view, date });
    expect(state.todayDisabled).toBe(disabled);
    state.goToday();
    expect(went).toEqual(disabled ? [] : [core.calendar.route(view, TODAY)]);
  });

  test('a new address is a new period', () => {
    const { state } = plan({ view: 'week', date: '2026-02-09' });
    state.routed({ view: 'month', date: '2026-03' });
    expect([state.view, state.anchor, state.title, state.todayDisabled]).toEqual([
      'month',
      '2026-03-01',
      'March 2026',
      false,
    ]);
  });

  test('the day moving on enables "Today" again', () => {
    const { state } = plan({ view: 'day', date: TODAY });
    state.dayChanged('2026-02-12');
    expect(state.todayDisabled).toBe(false);
    expect(state.showsToday).toBe(false);
  });

  test.each([
    ['day', '2026-03-01', '#/calendar/day/2026-02-28', '#/calendar/day/2026-03-02'],
    ['week', '2026-02-09', '#/calendar/week/2026-02-02', '#/calendar/week/2026-02-16'],
    ['month', '2026-01', '#/calendar/month/2025-12', '#/calendar/month/2026-02'],
  ] as const)('%s %s steps to %s and %s', (view, date, previous, next) => {
    const { state, went } = plan({ view, date });
    state.previous();
    state.next();
    expect(went).toEqual([previous, next]);
  });

  test('another view keeps the anchor; the same view goes nowhere', () => {
    const { state, went } = plan({ view: 'week', date: '2026-03-30' });
    state.chooseView('week');
    state.chooseView('month');
    state.chooseView('day');
    expect(went).toEqual(['#/calendar/month/2026-03', '#/calendar/day/2026-03-30']);
  });

  test('the grid shows today only when one of its columns is today', () => {
    expect(plan({ view: 'week', date: '2026-02-09' }).state.showsToday).toBe(true);
    expect(plan({ view: 'week', date: '2026-02-16' }).state.showsToday).toBe(false);
    expect(plan({ view: 'month', date: '2026-02' }).state.showsToday).toBe(false);
  });
});
