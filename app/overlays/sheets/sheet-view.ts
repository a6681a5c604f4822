// What a sheet view receives from the sheet host, and which registered view a sheet kind shows.
import type { Component } from 'svelte';
import type { SheetAddress, SheetArgs } from './sheet-address';

export interface SheetViewProps {
  args: SheetArgs;
  close: () => void;
  // The draft this very address left when it was discarded, for the view to restore.
  draft: unknown;
  // The view says whether it holds unsaved changes and how to take them.
  report: (dirty: boolean, snapshot?: () => unknown) => void;
  phone: boolean;
}

export type SheetView = Component<SheetViewProps>;

// Records open in the item sheet; a new event (`new` = "1") in the event sheet.
export function viewKindOf({ kind, args }: SheetAddress): string {
  const isNew = args.new === '1';
  if (kind === 'item') return 'item';
  if ((kind === 'todo' || kind === 'event') && !isNew) return 'item';
  return kind;
}
