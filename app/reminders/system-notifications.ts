// System notifications through the Web Notifications API, shown only where the platform already
// allows them: nothing here ever asks for permission. In the desktop window the host grants it
// to the page when the desktop has a notification service; a plain browser answers as its user
// chose.
//
//   const shown = notifications.show('Reminder · 09:45', 'item:x#r1', () => openRecord());
export interface SystemNotifications {
  // Whether it was shown. `onClick` runs after the window was brought to the front; the
  // notification closes itself then. A later one with the same tag replaces it.
  show(text: string, tag: string, onClick: () => void): boolean;
}

// `win` is the page's window; tests hand in one with a Notification of their own.
export function browserNotifications(
  win: Pick<Window & typeof globalThis, 'Notification' | 'focus'>,
): SystemNotifications {
  let complained = false;
  return {
    show(text, tag, onClick) {
      if (typeof win.Notification !== 'function' || win.Notification.permission !== 'granted')
        return false;
      let notification: Notification;
      try {
        notification = new win.Notification(text, { tag });
      } catch (error) {
        // Some platforms keep the constructor but refuse it outside a service worker (a
        // TypeError), or refuse the call itself (a DOMException): only banners then.
        if (!(error instanceof TypeError || error instanceof DOMException)) throw error;
        if (!complained) console.warn('system notifications are unavailable here', error);
        complained = true;
        return false;
      }
      notification.onclick = () => {
        win.focus();
        onClick();
        notification.close();
      };
      return true;
    },
  };
}

// Never shows anything (tests, and pages that have no window).
export const noNotifications: SystemNotifications = { show: () => false };
