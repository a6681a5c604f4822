// The workspace's named commands with their chords, and the rules that decide whether a press of
// one is the workspace's or belongs to what is open. The feature that owns a command registers
// it with its action:
//
//   keys.register(workspaceShortcut('undo', overlays, () => void undoLast()));
import type { KeyPress, Shortcut, ShortcutGroup } from './shortcut';

export interface WorkspaceCommand {
  readonly id: string;
  readonly label: string;
  readonly keys: readonly string[];
  readonly group: ShortcutGroup;
}

export const WORKSPACE_COMMANDS = [
  { id: 'settings', label: 'Open Settings', keys: ['mod+comma'], group: 'Workspace' },
  { id: 'help', label: 'Keyboard shortcuts', keys: ['f1'], group: 'Workspace' },
  { id: 'search', label: 'Search events and commands', keys: ['mod+k'], group: 'Workspace' },
  { id: 'new-event', label: 'New event', keys: ['mod+n'], group: 'Workspace' },
  { id: 'focus-mode', label: 'Toggle focus mode', keys: ['mod+alt+shift+f'], group: 'Navigation' },
  {
    id: 'navigation',
    label: 'Toggle navigation sidebar',
    keys: ['mod+backslash'],
    group: 'Navigation',
  },
  { id: 'calendars', label: 'Open Calendars sidebar', keys: ['mod+shift+e'], group: 'Navigation' },
  { id: 'region-next', label: 'Focus next app region', keys: ['f6'], group: 'Navigation' },
  {
    id: 'region-previous',
    label: 'Focus previous app region',
    keys: ['shift+f6'],
    group: 'Navigation',
  },
  { id: 'undo', label: 'Undo', keys: ['mod+z'], group: 'Editing' },
  { id: 'redo', label: 'Redo', keys: ['mod+shift+z', 'mod+y'], group: 'Editing' },
] as const satisfies readonly WorkspaceCommand[];

export type WorkspaceCommandId = (typeof WORKSPACE_COMMANDS)[number]['id'];

// What is open over the workspace, read at the moment of the press.
export interface WorkspaceOverlays {
  // The palette, the shortcuts guide, a menu, a picker, a confirmation, the when-picker or any
  // modal dialog.
  readonly overlayOpen: boolean;
  readonly paletteOpen: boolean;
  readonly sheetOpen: boolean;
}

// What is open, as the overlay stack knows it.
export function overlaysOf(stack: {
  readonly holdsPage: boolean;
  has(rank: 'palette' | 'sheet'): boolean;
}): WorkspaceOverlays {
  return {
    get overlayOpen() {
      return stack.holdsPage;
    },
    get paletteOpen() {
      return stack.has('palette');
    },
    get sheetOpen() {
      return stack.has('sheet');
    },
  };
}

// A text field keeps its own undo history, so undo and redo leave it its keys.
const LEFT_TO_TEXT_FIELDS: ReadonlySet<WorkspaceCommandId> = new Set(['undo', 'redo']);

// The command's entry: offered before the page's handlers, and run only when the press is the
// workspace's. Returning false from `run` declines it (for example settings with no panel).
export function workspaceShortcut(
  id: WorkspaceCommandId,
  overlays: WorkspaceOverlays,
  run: (press: KeyPress) => boolean | void,
): Shortcut {
  const command = WORKSPACE_COMMANDS.find((candidate) => candidate.id === id);
  if (!command) throw new Error(`No workspace command "${id}"`);
  return {
    ...command,
    ahead: true,
    inTextFields: !LEFT_TO_TEXT_FIELDS.has(id),
    run(press) {
      // The search chord toggles the palette, so it closes the palette over its own overlay.
      if (id === 'search' && overlays.paletteOpen) return run(press);
      // An open overlay keeps its keys: the press goes on to it.
      if (overlays.overlayOpen) return false;
      // Over a sheet, help is taken and does nothing, so the platform's own help stays shut.
      if (id === 'help' && overlays.sheetOpen) return true;
      return run(press);
    },
  };
}
