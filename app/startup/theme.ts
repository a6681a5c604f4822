// The colour theme: the root element's `data-theme`, stored in the vault only while it is open.
// Every load starts light until a vault with a stored theme opens.
import type { StartupState, Theme } from './startup-state.svelte';

export function applyTheme(s: StartupState, theme: Theme): void {
  s.theme = theme;
  s.env.setRootTheme(theme);
}

export function toggleTheme(s: StartupState): void {
  applyTheme(s, s.theme === 'light' ? 'dark' : 'light');
  if (s.unlocked) s.workspace?.setPreference('theme', s.theme);
}
