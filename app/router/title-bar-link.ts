// The title bar's Back and Forward buttons follow the router: the title bar gets the flags and
// the two steps when the workspace mounts, again whenever it (re)announces itself, and on every
// change of either flag; unlinking leaves it with nothing to do.
//
//   const unlink = linkTitleBar(router, windowTitleBar());
//   unlink();   // on unmount
import type { NavigationFlags } from './router.svelte';

export interface TitleBarNavigation extends NavigationFlags {
  back(): void;
  forward(): void;
}

// The title bar as the page reaches it: absent in a plain browser.
export interface TitleBarPort {
  current(): { setNavigation(state: TitleBarNavigation): void } | undefined;
  // Calls `handler` whenever the title bar announces itself; returns the removal.
  onReady(handler: () => void): () => void;
}

// What the link needs from the router.
export interface Steppable extends NavigationFlags {
  back(): void;
  forward(): void;
  watchFlags(watcher: (flags: NavigationFlags) => void): () => void;
}

const NOTHING = (): void => {};

export function linkTitleBar(router: Steppable, titleBar: TitleBarPort): () => void {
  const back = (): void => router.back();
  const forward = (): void => router.forward();
  const publish = (flags: NavigationFlags): void =>
    titleBar.current()?.setNavigation({ ...flags, back, forward });
  const current = (): NavigationFlags => ({
    canBack: router.canBack,
    canForward: router.canForward,
  });

  publish(current());
  const stopReady = titleBar.onReady(() => publish(current()));
  const stopFlags = router.watchFlags(publish);
  return () => {
    stopReady();
    stopFlags();
    titleBar
      .current()
      ?.setNavigation({ canBack: false, canForward: false, back: NOTHING, forward: NOTHING });
  };
}
