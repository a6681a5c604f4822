// `hostBridge`: the page's one road to the host's commands, injected at the start of every
// top-level document of the app origin (before the title bar, which uses it).
//
//   const state = await window.hostBridge.invoke('plume_window', { action: 'state' });
//
// `invoke` posts {command, args} to the host's script message handler and returns its reply
// as a promise: the command's answer, or a rejection with the command's error text. Its
// presence tells the page that it runs inside the desktop host.
(function () {
  'use strict';

  const here = window.location;
  const host = here.host.toLowerCase();
  const onAppOrigin =
    (here.protocol === 'vemo:' && host === 'localhost') ||
    ((here.protocol === 'http:' || here.protocol === 'https:') && host === 'vemo.localhost');
  if (window.top !== window || !onAppOrigin) return;

  const channel =
    window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vemoHost;
  if (!channel) return;
  const post = channel.postMessage.bind(channel);

  const hostBridge = Object.freeze({
    invoke(command, args) {
      if (typeof command !== 'string') {
        return Promise.reject(new TypeError('hostBridge.invoke needs a command name'));
      }
      return post({ command, args: args === undefined ? {} : args });
    },
  });
  Object.defineProperty(window, 'hostBridge', {
    value: hostBridge,
    configurable: false,
    enumerable: false,
    writable: false,
  });
})();
