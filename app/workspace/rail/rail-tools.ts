// The rail's tools: what each shows (label, icon, pressed, hint) and does. A tool whose feature
// is not part of the workspace yet is left out of the rail; its place in the order is kept.
export interface RailTool {
  id: string;
  label: string;
  icon: string;
  // Drawn at 22 px instead of 16.
  large: boolean;
  // The announced shortcut, as aria-keyshortcuts writes it.
  keys?: string;
  hint: string;
  pressed?: boolean;
  expanded?: boolean;
  disabled: boolean;
  run: () => void;
}

export interface RailToolInputs {
  panelLabel(panel: 'calendars' | 'agenda'): string;
  panelShown(panel: 'calendars' | 'agenda'): boolean;
  togglePanel(panel: 'calendars' | 'agenda'): void;
  dark: boolean;
  toggleTheme(): void;
  busy: boolean;
  showSettings(): void;
  protectedVault: boolean;
  lock(): void;
}

export function railTools(inputs: RailToolInputs): Map<string, RailTool> {
  const panel = (id: 'calendars' | 'agenda', icon: string): RailTool => ({
    id,
    label: inputs.panelLabel(id),
    icon,
    large: false,
    hint: inputs.panelLabel(id),
    pressed: inputs.panelShown(id),
    expanded: inputs.panelShown(id),
    disabled: false,
    run: () => inputs.togglePanel(id),
  });
  const tools: RailTool[] = [
    panel('calendars', 'calendar'),
    panel('agenda', 'list'),
    {
      id: 'theme',
      label: 'Switch colour theme',
      icon: inputs.dark ? 'sun' : 'moon',
      large: false,
      hint: inputs.dark ? 'Use light theme' : 'Use dark theme',
      pressed: inputs.dark,
      disabled: false,
      run: inputs.toggleTheme,
    },
    {
      id: 'settings',
      label: 'Settings',
      icon: 'cog',
      large: false,
      hint: 'Settings · Ctrl/⌘ ,',
      disabled: inputs.busy,
      run: inputs.showSettings,
    },
    {
      id: 'lock',
      label: 'Lock',
      icon: 'lock',
      large: false,
      keys: inputs.protectedVault ? 'Control+Shift+L Meta+Shift+L' : undefined,
      hint: inputs.protectedVault ? 'Lock · Ctrl/⌘ Shift L' : 'Set up password protection and lock',
      disabled: inputs.busy,
      run: inputs.lock,
    },
  ];
  return new Map(tools.map((tool) => [tool.id, tool]));
}
