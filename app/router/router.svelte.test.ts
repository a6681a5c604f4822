// The router's location follows reactive surroundings: the clock passing midnight or the window
// narrowing changes where an undated calendar address leads.
import { beforeAll, expect, test } from 'vitest';
import { loadCore, type Core } from '../core';
import { calendarDatesOf } from './calendar-address';
import { FakeRouterWindow } from './fake-router-window';
import { Router } from './router.svelte';

let core: Core;
beforeAll(async () => {
  core = await loadCore();
});

class Workspace {
  today = $state.raw('2026-01-04');
  phone = $state.raw(false);
}

test('the parsed location follows today and the screen width', () => {
  const workspace = new Workspace();
  const router = new Router({
    window: new FakeRouterWindow('#/calendar'),
    dates: calendarDatesOf(core),
    today: () => workspace.today,
    phone: () => workspace.phone,
    preferredView: () => undefined,
  });
  expect(router.loc.route).toEqual({ kind: 'redirect', to: '#/calendar/week/2025-12-29' });
  workspace.today = '2026-01-05';
  expect(router.loc.route).toEqual({ kind: 'redirect', to: '#/calendar/week/2026-01-05' });
  workspace.phone = true;
  expect(router.loc.route).toEqual({ kind: 'redirect', to: '#/calendar/day/2026-01-05' });
});
