import { describe, expect, test, vi } from 'vitest';
import { FakeRouterWindow } from './fake-router-window';
import { Router } from './router.svelte';
import { linkTitleBar, type TitleBarNavigation, type TitleBarPort } from './title-bar-link';

// The title bar as the host's script installs it: it may be missing, and it may announce
// itself again (a reload of its script).
class StubTitleBar implements TitleBarPort {
  present = true;
  received: TitleBarNavigation[] = [];
  readonly #ready = new Set<() => void>();

  current() {
    return this.present
      ? { setNavigation: (state: TitleBarNavigation) => this.received.push(state) }
      : undefined;
  }
  onReady(handler: () => void): () => void {
    this.#ready.add(handler);
    return () => this.#ready.delete(handler);
  }
  announce(): void {
    for (const handler of this.#ready) handler();
  }
  get flags() {
    return this.received.map(({ canBack, canForward }) => [canBack, canForward]);
  }
}

function linked(hash = '#/a') {
  const win = new FakeRouterWindow(hash);
  const router = new Router({
    window: win,
    dates: {
      isValidDay: () => false,
      weekStart: (day) => day,
      route: (view, day) => `#/calendar/${view}/${day}`,
    },
    today: () => '2026-01-07',
    phone: () => false,
    preferredView: () => undefined,
  });
  router.start();
  const titleBar = new StubTitleBar();
  const unlink = linkTitleBar(router, titleBar);
  return { win, router, titleBar, unlink };
}

describe('title-bar link', () => {
  test('publishes at once, on every flag change and on every announcement', () => {
    const { router, titleBar } = linked();
    expect(titleBar.flags).toEqual([[false, false]]);
    router.go('#/b');
    router.go('#/c'); // the flags stay [true, false]: nothing new to say
    router.back();
    titleBar.announce();
    expect(titleBar.flags).toEqual([
      [false, false],
      [true, false],
      [true, true],
      [true, true],
    ]);
  });

  test("the title bar's buttons step the router", () => {
    const { router, titleBar } = linked();
    router.go('#/b');
    titleBar.received.at(-1)?.back();
    expect(router.hash).toBe('#/a');
    titleBar.received.at(-1)?.forward();
    expect(router.hash).toBe('#/b');
  });

  test('without a title bar nothing is published and nothing fails', () => {
    const { router, titleBar } = linked();
    titleBar.present = false;
    router.go('#/b');
    titleBar.present = true;
    titleBar.announce();
    expect(titleBar.flags).toEqual([
      [false, false],
      [true, false],
    ]);
  });

  test('unlinking leaves the buttons disabled and doing nothing, and stops listening', () => {
    const { router, titleBar, unlink } = linked();
    router.go('#/b');
    const step = vi.spyOn(router, 'back');
    unlink();
    const last = titleBar.received.at(-1);
    expect([last?.canBack, last?.canForward]).toEqual([false, false]);
    last?.back();
    expect(step).not.toHaveBeenCalled();
    const count = titleBar.received.length;
    router.go('#/c');
    titleBar.announce();
    expect(titleBar.received).toHaveLength(count);
  });
});
