// What the workspace registry holds: the shapes of commands, actions, record sections,
// navigation entries and the other named contributions of the feature units.
import type { Component } from 'svelte';
import type { Core } from '../../core';
import type { PageAction } from '../../router/page-actions';
import type { Params } from '../../router/location';
import type { PreferenceStore } from '../preferences/preference-store.svelte';
import type { VaultRecord } from '../../core/session';
import type { SheetViewProps } from '../../overlays/sheets/sheet-view';

// What a command or an action is run in: the record the view shows, when there is one, and the
// navigator and today's date of the workspace.
export interface WorkspaceContext {
  record?: VaultRecord | null;
  go?: (location: string) => void;
  today?: string;
}

export interface Command {
  id: string;
  label: string;
  group: string;
  icon: string;
  // A key chord, written as the shortcut table writes them.
  kbd?: string;
  // Space-separated search words.
  keywords: string;
  when?: (context: WorkspaceContext) => boolean;
  run: (context: WorkspaceContext) => void | Promise<void>;
}

export interface RecordAction {
  id: string;
  label: string;
  kind: 'menu' | 'primary' | 'secondary';
  icon: string;
  run: (record: VaultRecord, context: WorkspaceContext) => void | Promise<void>;
}

export type ActionProvider = (record: VaultRecord, context: WorkspaceContext) => RecordAction[];

export interface RecordSection {
  key: string;
  order: number;
  label: string;
  load: () => Promise<Component>;
  when?: (record: VaultRecord, context: WorkspaceContext) => boolean;
}

export interface NavEntry {
  key: string;
  label: string;
  icon: string;
  href: string;
  order: number;
  kbd?: string;
}

// The current page's actions for the page navigation bar, set while the page shows.
export interface PageActionsPort {
  set(actions: readonly PageAction[]): void;
  clear(): void;
}

// What a page view receives from the workspace.
export interface PageViewProps {
  core: Core;
  // The route's parameters.
  params: Params;
  prefs: PreferenceStore;
  actions: PageActionsPort;
}

// A page view, loaded when first shown.
export type ViewLoader = () => Promise<Component<PageViewProps>>;

// A sheet view, loaded when a sheet of its kind first opens.
export type SheetLoader = () => Promise<Component<SheetViewProps>>;

// Entries keyed by their own `id` or `key`.
export interface IdEntry {
  id: string;
}
export interface KeyEntry {
  key: string;
}

// A function of the vault state and the minute it is asked in.
export type Derive = (state: unknown, now: string) => unknown;
