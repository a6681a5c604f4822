// The workspace's own menus: "Arrange rail" on a rail tool and "Workspace actions" at the top
// right. Their items are data; the menu host opens them.
import { menuSeparator, type MenuItem } from '../../overlays/menus';
import { areaOf, canStep, FIXED_TOOL, type RailArea, type RailOrder } from '../rail/rail-order';

export interface RailMenuActions {
  step(direction: 'up' | 'down'): void;
  across(): void;
  reset(): void;
}

export function arrangeRailItems(order: RailOrder, tool: string, act: RailMenuActions): MenuItem[] {
  const area = areaOf(order, tool);
  if (!area || tool === FIXED_TOOL) return [];
  const other: RailArea = area === 'top' ? 'bottom' : 'top';
  return [
    {
      id: 'move-up',
      label: 'Move up',
      icon: 'cu',
      kbd: 'alt+shift+↑',
      disabled: canStep(order, tool, 'up') ? false : 'Already first.',
      run: () => act.step('up'),
    },
    {
      id: 'move-down',
      label: 'Move down',
      icon: 'cd',
      kbd: 'alt+shift+↓',
      disabled: canStep(order, tool, 'down') ? false : 'Already last.',
      run: () => act.step('down'),
    },
    { id: 'move-across', label: `Move to ${other} area`, icon: 'arrow', run: act.across },
    menuSeparator(),
    { id: 'reset', label: 'Reset rail order', icon: 'refresh', run: act.reset },
  ];
}

export interface WorkspaceActionInputs {
  panelLabel(panel: 'calendars' | 'agenda'): string;
  togglePanel(panel: 'calendars' | 'agenda'): void;
  focus: boolean;
  toggleFocus(): void;
  showSettings(): void;
  lock: { label: string; hint?: string; run(): void };
}

// "New event" and "Keyboard shortcuts" join when the event sheet and the shortcuts guide do.
export function workspaceActionItems(inputs: WorkspaceActionInputs): MenuItem[] {
  return [
    {
      id: 'calendars',
      label: inputs.panelLabel('calendars'),
      icon: 'calendar',
      run: () => inputs.togglePanel('calendars'),
    },
    {
      id: 'agenda',
      label: inputs.panelLabel('agenda'),
      icon: 'list',
      run: () => inputs.togglePanel('agenda'),
    },
    {
      id: 'focus',
      label: inputs.focus ? 'Exit focus mode' : 'Enter focus mode',
      icon: 'sidebar',
      run: inputs.toggleFocus,
    },
    { id: 'settings', label: 'Settings', icon: 'cog', run: inputs.showSettings },
    {
      id: 'lock',
      label: inputs.lock.label,
      icon: 'lock',
      hint: inputs.lock.hint,
      run: inputs.lock.run,
    },
  ];
}
