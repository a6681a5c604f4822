// Recovery when a part of the page cannot be loaded (a stale chunk after an update): flag it,
// then reload once as soon as nothing would be lost. Every 2000 ms the page checks that a
// reload is safe, asks its own origin for a small file past the cache, and reloads when that
// answers and it is still safe. A history mark keeps it from reloading twice for the same
// reason.
import { appStore } from './app-store.svelte';
import { writeTasks } from './write-tasks';

export const RELOAD_CHECK_MS = 2000;
const HISTORY_MARK = 'plumeChunkReload';

// Views that hold unsaved work (edits being saved, keyboard capture, open overlays, note
// drafts) add a guard that answers true while a reload would lose it.
const busyGuards = new Set<() => boolean>();

export function addReloadGuard(busy: () => boolean): () => void {
  busyGuards.add(busy);
  return () => busyGuards.delete(busy);
}

function focusInTextField(): boolean {
  const active = document.activeElement;
  if (!(active instanceof HTMLElement)) return false;
  return (
    active.isContentEditable ||
    active instanceof HTMLTextAreaElement ||
    active instanceof HTMLInputElement
  );
}

export function reloadSafe(): boolean {
  const status = appStore.backendStatus;
  return (
    writeTasks.reloadSafe &&
    navigator.onLine &&
    status.online &&
    status.pending === 0 &&
    !focusInTextField() &&
    ![...busyGuards].some((busy) => busy())
  );
}

function alreadyReloaded(): boolean {
  const state: unknown = history.state;
  return typeof state === 'object' && state !== null && HISTORY_MARK in state;
}

let checking: ReturnType<typeof setInterval> | undefined;
let asking = false;

// The page's origin answers a fresh request. The page may not connect to its own address (its
// content security policy allows only the host connection), but it may load its own images:
// the icon, under an address no cache has seen.
const ANSWER_PROBE_PATH = '/brand/icon-16.png';

function pageAnswers(): Promise<boolean> {
  return new Promise((answered) => {
    const probe = new Image();
    probe.onload = () => answered(true);
    probe.onerror = () => {
      // No answer (offline, or the server is gone): keep waiting for the next check.
      console.warn('reload check: the page did not answer');
      answered(false);
    };
    probe.src = new URL(`${ANSWER_PROBE_PATH}?reload-check=${Date.now()}`, location.href).href;
  });
}

async function check(): Promise<void> {
  if (asking || !reloadSafe()) return;
  asking = true;
  try {
    if (!(await pageAnswers()) || !reloadSafe()) return;
    clearInterval(checking);
    const state: unknown = history.state;
    history.replaceState({ ...(typeof state === 'object' ? state : {}), [HISTORY_MARK]: true }, '');
    location.reload();
  } finally {
    asking = false;
  }
}

export function chunkFailed(): void {
  appStore.chunkFailed = true;
  if (checking !== undefined || alreadyReloaded()) return;
  checking = setInterval(() => void check(), RELOAD_CHECK_MS);
}
