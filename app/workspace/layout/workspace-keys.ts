// The keys the workspace itself answers, as entries of the page's one key dispatcher: the
// workspace commands, Escape for the top overlay (or the settings panel), the rail's moves and
// its menu on the focused tool, and Alt+arrows through history.
import { workspaceShortcut, type WorkspaceOverlays } from '../../keys/workspace-shortcuts';
import type { Shortcut } from '../../keys/shortcut';

export interface WorkspaceKeyActions {
  overlays: WorkspaceOverlays;
  undo(): void;
  redo(): void;
  showSettings(): void;
  cycleRegions(direction: 1 | -1): void;
  toggleFocus(): void;
  toggleSidebar(): void;
  openCalendars(): void;
  // Whether Escape has something to close, and closing it.
  escapeWanted(): boolean;
  escape(): void;
  // On the rail tool that has focus (never the lock); false when the press is not on one.
  moveRailTool(target: unknown, direction: 'up' | 'down' | 'across'): boolean;
  openRailMenu(target: unknown): boolean;
  back(): void;
  forward(): void;
}

export function workspaceKeys(act: WorkspaceKeyActions): Shortcut[] {
  const { overlays } = act;
  const railMove = (id: string, chord: string, direction: 'up' | 'down' | 'across'): Shortcut => ({
    id,
    keys: [chord],
    run: (press) => act.moveRailTool(press.target, direction),
  });
  return [
    workspaceShortcut('undo', overlays, act.undo),
    workspaceShortcut('redo', overlays, act.redo),
    workspaceShortcut('settings', overlays, act.showSettings),
    workspaceShortcut('region-next', overlays, () => act.cycleRegions(1)),
    workspaceShortcut('region-previous', overlays, () => act.cycleRegions(-1)),
    workspaceShortcut('focus-mode', overlays, act.toggleFocus),
    workspaceShortcut('navigation', overlays, act.toggleSidebar),
    workspaceShortcut('calendars', overlays, act.openCalendars),
    { id: 'workspace.escape', keys: ['escape'], when: act.escapeWanted, run: act.escape },
    railMove('rail.up', 'alt+shift+arrowup', 'up'),
    railMove('rail.down', 'alt+shift+arrowdown', 'down'),
    railMove('rail.left', 'alt+shift+arrowleft', 'across'),
    railMove('rail.right', 'alt+shift+arrowright', 'across'),
    {
      id: 'rail.menu',
      keys: ['shift+f10', 'contextmenu'],
      run: (press) => act.openRailMenu(press.target),
    },
    { id: 'history.back', keys: ['alt+arrowleft'], run: act.back },
    { id: 'history.forward', keys: ['alt+arrowright'], run: act.forward },
  ];
}
