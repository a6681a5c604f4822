// Toasts: the page's one toast stack and its host.
export { default as ToastHost } from './ToastHost.svelte';
export {
  toasts,
  Toasts,
  TOAST_MS,
  type Toast,
  type ToastAction,
  type ToastOptions,
} from './toasts.svelte';
