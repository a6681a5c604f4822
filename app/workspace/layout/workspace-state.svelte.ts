// The arrangement of the unlocked workspace: focus mode, the sidebar (persisted on wide
// screens, a floating panel on narrow ones) and its current panel, and whether the settings
// panel stands in place of the work area.
//
//   layout.togglePanel('agenda');   // shows the agenda, or hides the sidebar if it was showing
//   layout.sidebarVisible;          // what the work row draws
import type { PreferenceStore } from '../preferences/preference-store.svelte';

export type SidebarPanel = 'calendars' | 'agenda';

export const PANEL_LABELS: Record<SidebarPanel, string> = {
  calendars: 'Calendars',
  agenda: 'Agenda',
};

export class WorkspaceState {
  focus = $state.raw(false);
  sidebar = $state.raw(true);
  phoneSidebar = $state.raw(false);
  settingsOpen = $state.raw(false);
  panel = $state.raw<SidebarPanel>('calendars');
  readonly #prefs: PreferenceStore;
  readonly #phone: () => boolean;

  constructor(prefs: PreferenceStore, phone: () => boolean) {
    this.#prefs = prefs;
    this.#phone = phone;
    this.focus = prefs.get('plume.focus');
    this.sidebar = prefs.get('plume.sidebar');
  }

  get sidebarOpen(): boolean {
    return this.#phone() ? this.phoneSidebar : this.sidebar;
  }

  get sidebarVisible(): boolean {
    return !this.settingsOpen && !this.focus && this.sidebarOpen;
  }

  // Hides the sidebar if `panel` is showing, else shows it with that panel (closing settings
  // and leaving focus mode).
  togglePanel(panel: SidebarPanel): void {
    if (this.panel === panel && this.sidebarVisible) {
      this.setSidebarOpen(false);
      return;
    }
    this.panel = panel;
    this.showSidebar();
  }

  showSidebar(): void {
    this.settingsOpen = false;
    if (this.focus) this.setFocus(false);
    this.setSidebarOpen(true);
  }

  setSidebarOpen(open: boolean): void {
    if (this.#phone()) {
      this.phoneSidebar = open;
      return;
    }
    if (this.sidebar === open) return;
    this.sidebar = open;
    void this.#prefs.set('plume.sidebar', open);
  }

  // The toggle at the top of the rail: leaves focus mode, else toggles the calendars panel.
  toggleSidebar(): void {
    if (this.focus) this.setFocus(false);
    else this.togglePanel('calendars');
  }

  toggleFocus(): void {
    this.setFocus(!this.focus);
  }

  setFocus(on: boolean): void {
    this.focus = on;
    void this.#prefs.set('plume.focus', on);
    if (!on && this.#phone()) this.phoneSidebar = false;
  }

  // The label and tooltip of the rail's sidebar toggle.
  get toggleLabel(): string {
    if (this.focus) return 'Exit focus mode';
    return this.sidebarVisible ? 'Hide sidebar' : 'Show sidebar';
  }

  get toggleHint(): string {
    return this.focus ? 'Exit focus mode' : 'Toggle navigation sidebar · Ctrl/⌘ \\';
  }

  panelToolLabel(panel: SidebarPanel): string {
    const verb = this.panel === panel && this.sidebarVisible ? 'Hide' : 'Show';
    return `${verb} ${PANEL_LABELS[panel].toLowerCase()}`;
  }
}
