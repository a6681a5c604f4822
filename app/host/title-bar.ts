// The desktop title bar's controller (`__PLUME_TITLEBAR__`) and its announcement event, as the
// host's document-start script installs them. In a plain browser neither exists and the port
// answers nothing.
import type { TitleBarNavigation, TitleBarPort } from '../router/title-bar-link';

export const TITLE_BAR_READY_EVENT = 'plume-titlebar-ready';

interface TitleBarController {
  setNavigation(state: TitleBarNavigation): void;
}

export function windowTitleBar(win: Window = window): TitleBarPort {
  return {
    current() {
      const controller = (win as { __PLUME_TITLEBAR__?: unknown }).__PLUME_TITLEBAR__;
      return isController(controller) ? controller : undefined;
    },
    onReady(handler) {
      win.addEventListener(TITLE_BAR_READY_EVENT, handler);
      return () => win.removeEventListener(TITLE_BAR_READY_EVENT, handler);
    },
  };
}

function isController(value: unknown): value is TitleBarController {
  return (
    typeof value === 'object' &&
    value !== null &&
    typeof (value as { setNavigation?: unknown }).setNavigation === 'function'
  );
}
