// The window's title bar, injected by the host at the start of every document.
//
// The main window has no system frame; this bar draws one: Back and Forward (driven by the
// application's router through `__PLUME_TITLEBAR__.setNavigation`), the product name as the
// area that moves the window, minimize, maximize/restore and close, and invisible handles that
// resize the window from its edges and corners. Window operations go to the host command
// `plume_window`; closing only raises "plume-close-request", since the page must save first.
//
// Three pieces in this order: the origin check, `mountPlumeTitlebar`, and the boot call. The
// host writes the product name into the boot call as a JSON string literal when it assembles
// the script; the placeholder below is that literal's place.
(function () {
  'use strict';

  // Origin check: only the top document of the app origin gets a bar (the same rule as the
  // host's caller check: the app scheme on the loopback host, or its HTTP(S) virtual host).
  const here = window.location;
  const host = here.host.toLowerCase();
  const onAppOrigin =
    (here.protocol === 'vemo:' && host === 'localhost') ||
    ((here.protocol === 'http:' || here.protocol === 'https:') && host === 'vemo.localhost');
  if (window.top !== window || !onAppOrigin) return;

  const SVG_NS = 'http://www.w3.org/2000/svg';
  const GLYPHS = {
    back: 'M14 6l-6 6 6 6M8 12h12',
    forward: 'M10 6l6 6-6 6M4 12h12',
    minimize: 'M5 12h14',
    maximize: 'M6 6h12v12H6z',
    restore: 'M8 8h10v10H8zM6 15H4V4h11v2',
    close: 'M6 6l12 12M18 6L6 18',
  };
  const EDGES = [
    'north',
    'south',
    'east',
    'west',
    'north-east',
    'north-west',
    'south-east',
    'south-west',
  ];
  const UNAVAILABLE = 'Window control unavailable. Use the desktop window menu.';
  const STATE_REFRESH_MS = 80;

  // The page's policy allows no inline style element; a constructed sheet is not one.
  const STYLE = `
html[data-plume-desktop] {
  --plume-titlebar-height: 36px;
  --plume-window-controls-width: 120px;
}
html[data-plume-desktop][data-plume-workspace] {
  --plume-titlebar-height: 0px;
}
.plume-titlebar {
  position: relative;
  z-index: 90;
  flex: none;
  display: flex;
  align-items: stretch;
  box-sizing: border-box;
  width: 100%;
  height: 36px;
  margin: 0;
  padding: 0;
  background: var(--plume-canvas, #eeefed);
  color: var(--text, #232322);
  font: caption;
  font-size: 12px;
  line-height: 1;
  user-select: none;
  -webkit-user-select: none;
}
.plume-titlebar-navigation {
  display: flex;
  flex: none;
}
.plume-titlebar-drag {
  flex: 1 1 auto;
  min-width: 0;
  display: flex;
  align-items: center;
  justify-content: center;
  overflow: hidden;
  white-space: nowrap;
  text-overflow: ellipsis;
  cursor: default;
}
.plume-window-controls {
  display: flex;
  flex: none;
  margin-left: auto;
}
.plume-window-button {
  display: inline-flex;
  align-items: center;
  justify-content: center;
  box-sizing: border-box;
  width: 40px;
  height: 100%;
  margin: 0;
  padding: 0;
  border: 0;
  border-radius: 0;
  background: transparent;
  color: inherit;
  font: inherit;
  outline: none;
}
.plume-titlebar-navigation .plume-window-button {
  width: 32px;
}
.plume-window-button svg {
  display: block;
  width: 16px;
  height: 16px;
  pointer-events: none;
}
.plume-window-button:hover:not(:disabled) {
  background: var(--fill-hover, #efefed);
}
.plume-window-close:hover:not(:disabled) {
  background: var(--danger-fill, #c82a30);
  color: #fff;
}
.plume-window-button:disabled {
  opacity: 0.35;
}
.plume-window-button:focus-visible {
  outline: 2px solid var(--focus, #5b5bd6);
  outline-offset: -2px;
}
@media (forced-colors: active) {
  .plume-window-button:focus-visible {
    outline-color: Highlight;
  }
}
.plume-window-status {
  position: absolute;
  width: 1px;
  height: 1px;
  margin: -1px;
  padding: 0;
  overflow: hidden;
  clip: rect(0 0 0 0);
  white-space: nowrap;
  border: 0;
}
.plume-window-resize {
  position: fixed;
  z-index: 91;
}
.plume-window-resize-north { top: 0; left: 10px; right: 10px; height: 5px; cursor: n-resize; }
.plume-window-resize-south { bottom: 0; left: 10px; right: 10px; height: 5px; cursor: s-resize; }
.plume-window-resize-east { right: 0; top: 10px; bottom: 10px; width: 5px; cursor: e-resize; }
.plume-window-resize-west { left: 0; top: 10px; bottom: 10px; width: 5px; cursor: w-resize; }
.plume-window-resize-north-east { top: 0; right: 0; width: 10px; height: 10px; cursor: ne-resize; }
.plume-window-resize-north-west { top: 0; left: 0; width: 10px; height: 10px; cursor: nw-resize; }
.plume-window-resize-south-east { bottom: 0; right: 0; width: 10px; height: 10px; cursor: se-resize; }
.plume-window-resize-south-west { bottom: 0; left: 0; width: 10px; height: 10px; cursor: sw-resize; }
html[data-plume-maximized="true"] .plume-window-resize {
  display: none;
}
html[data-plume-workspace] .plume-titlebar {
  position: fixed;
  top: 0;
  left: 0;
  right: 0;
  height: 40px;
  background: transparent;
  pointer-events: none;
}
html[data-plume-workspace] .plume-titlebar-navigation,
html[data-plume-workspace] .plume-titlebar-drag {
  visibility: hidden;
}
html[data-plume-workspace] .plume-window-controls,
html[data-plume-workspace] .plume-window-resize {
  pointer-events: auto;
}
`;

  function glyph(name) {
    const svg = document.createElementNS(SVG_NS, 'svg');
    svg.setAttribute('viewBox', '0 0 24 24');
    svg.setAttribute('width', '16');
    svg.setAttribute('height', '16');
    svg.setAttribute('fill', 'none');
    svg.setAttribute('stroke', 'currentColor');
    svg.setAttribute('stroke-width', '1.5');
    svg.setAttribute('stroke-linecap', 'round');
    svg.setAttribute('stroke-linejoin', 'round');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('focusable', 'false');
    const path = document.createElementNS(SVG_NS, 'path');
    path.setAttribute('d', GLYPHS[name]);
    svg.appendChild(path);
    return svg;
  }

  function labelButton(button, label, glyphName) {
    button.setAttribute('aria-label', label);
    button.title = label;
    button.replaceChildren(glyph(glyphName));
  }

  function windowButton(label, glyphName, extraClass) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = extraClass ? `plume-window-button ${extraClass}` : 'plume-window-button';
    labelButton(button, label, glyphName);
    return button;
  }

  function mountPlumeTitlebar({ appName, invoke }) {
    if (document.querySelector('[data-plume-titlebar]')) return window.__PLUME_TITLEBAR__;

    const root = document.documentElement;
    const header = document.createElement('header');
    header.className = 'plume-titlebar';
    header.setAttribute('data-plume-titlebar', '');
    header.setAttribute('aria-label', `${appName} window`);

    const navigation = document.createElement('nav');
    navigation.className = 'plume-titlebar-navigation';
    navigation.setAttribute('aria-label', 'Window navigation');
    const back = windowButton('Back', 'back');
    const forward = windowButton('Forward', 'forward');
    back.disabled = true;
    forward.disabled = true;
    navigation.append(back, forward);

    const drag = document.createElement('div');
    drag.className = 'plume-titlebar-drag';
    drag.setAttribute('data-plume-drag', '');
    drag.textContent = appName;

    const controls = document.createElement('div');
    controls.className = 'plume-window-controls';
    const minimize = windowButton('Minimize window', 'minimize');
    const maximize = windowButton('Maximize window', 'maximize');
    const close = windowButton('Close window', 'close', 'plume-window-close');
    controls.append(minimize, maximize, close);

    const status = document.createElement('span');
    status.className = 'plume-window-status';
    status.setAttribute('role', 'status');

    const handles = EDGES.map((edge) => {
      const handle = document.createElement('div');
      handle.className = `plume-window-resize plume-window-resize-${edge}`;
      handle.setAttribute('aria-hidden', 'true');
      return { edge, handle };
    });

    header.append(navigation, drag, controls, status, ...handles.map(({ handle }) => handle));

    let maximized = false;
    let navigationActions = { back() {}, forward() {} };
    let refreshTimer;

    function reflect(reply) {
      if (reply === null || typeof reply !== 'object' || typeof reply.maximized !== 'boolean') {
        return;
      }
      maximized = reply.maximized;
      root.setAttribute('data-plume-maximized', maximized ? 'true' : 'false');
      if (maximized) labelButton(maximize, 'Restore window', 'restore');
      else labelButton(maximize, 'Maximize window', 'maximize');
      status.textContent = '';
    }

    // Runs once the current handler has returned; a failure shows only in the status region.
    function call(action) {
      Promise.resolve()
        .then(() => invoke(action))
        .then(reflect, () => {
          status.textContent = UNAVAILABLE;
        });
    }

    back.addEventListener('click', () => navigationActions.back());
    forward.addEventListener('click', () => navigationActions.forward());
    minimize.addEventListener('click', () => call('minimize'));
    maximize.addEventListener('click', () => call('toggle-maximize'));
    close.addEventListener('click', () => call('close'));

    drag.addEventListener('mousedown', (event) => {
      if (event.button !== 0) return;
      const target = event.target;
      if (target instanceof Element && target.closest('button, a, input, [role="tablist"]')) {
        return;
      }
      event.preventDefault();
      call(event.detail === 2 ? 'toggle-maximize' : 'drag');
    });

    for (const { edge, handle } of handles) {
      handle.addEventListener('mousedown', (event) => {
        if (event.button !== 0 || maximized) return;
        event.preventDefault();
        call(`resize-${edge}`);
      });
    }

    const sheet = new CSSStyleSheet();
    sheet.replaceSync(STYLE);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    root.setAttribute('data-plume-desktop', '');
    document.body.insertBefore(header, document.body.firstChild);

    // A native resize or a maximize by the system changes the state without a button.
    function onResize() {
      clearTimeout(refreshTimer);
      refreshTimer = setTimeout(() => call('state'), STATE_REFRESH_MS);
    }
    window.addEventListener('resize', onResize);

    const controller = {
      setNavigation({ canBack, canForward, back: goBack, forward: goForward }) {
        navigationActions = {
          back: typeof goBack === 'function' ? goBack : () => {},
          forward: typeof goForward === 'function' ? goForward : () => {},
        };
        back.disabled = canBack !== true;
        forward.disabled = canForward !== true;
      },
      dispose() {
        clearTimeout(refreshTimer);
        window.removeEventListener('resize', onResize);
        header.remove();
        document.adoptedStyleSheets = document.adoptedStyleSheets.filter((s) => s !== sheet);
        root.removeAttribute('data-plume-desktop');
        delete window.__PLUME_TITLEBAR__;
      },
    };
    Object.defineProperty(window, '__PLUME_TITLEBAR__', {
      value: controller,
      configurable: true,
      enumerable: false,
      writable: false,
    });
    call('state');
    window.dispatchEvent(new Event('plume-titlebar-ready'));
    return controller;
  }

  // Boot. Closing only asks the page (it saves, then closes through the host); the answer is
  // not a state, so the bar ignores it.
  const productName = '@PLUME_PRODUCT_NAME@';
  function boot() {
    mountPlumeTitlebar({
      appName: productName,
      invoke(action) {
        if (action === 'close') {
          window.dispatchEvent(new Event('plume-close-request'));
          return undefined;
        }
        return window.hostBridge.invoke('plume_window', { action });
      },
    });
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', boot, { once: true });
  } else {
    boot();
  }
})();
