// The sheet host: which sheet is open (the location's `sheet` value), opening one (a new
// history entry the first time, the same entry after), closing it (back through history when
// it pushed that entry), and the draft a dirty view leaves behind: closing a dirty view shows
// "Draft discarded" with an Undo that reopens the sheet and hands the view its draft again.
//
//   sheets.open('event', { new: '1', date: '2026-03-14' });
//   sheets.current;          // { kind: 'event', args: {…}, raw: 'event/new=1;date=…' }
//   sheets.discardOrClose(); // what Escape and the close buttons do
import { getContext, setContext } from 'svelte';
import type { QueryChanges } from '../../router/query';
import { queryValue, type Query } from '../../router/query';
import { decodeSheet, encodeSheet, type SheetAddress, type SheetArgs } from './sheet-address';

export const DRAFT_DISCARDED = 'Draft discarded';

// What the host needs of the navigator.
export interface SheetRouter {
  readonly loc: { readonly query: Query };
  readonly canBack: boolean;
  setQuery(changes: QueryChanges, options?: { replace?: boolean }): unknown;
  back(): void;
}

export interface DraftToast {
  show(text: string, options: { action: { label: string; run: () => void } }): unknown;
}

export class SheetHost {
  readonly #router: SheetRouter;
  readonly #toasts: DraftToast;
  readonly #focused: () => Element | null;
  #pushed = false;
  #opener: Element | null = null;
  #lastDraft = $state.raw<{ raw: string; data: unknown } | null>(null);
  #dirty = false;
  #snapshot: (() => unknown) | undefined;

  constructor(router: SheetRouter, toasts: DraftToast, focused: () => Element | null) {
    this.#router = router;
    this.#toasts = toasts;
    this.#focused = focused;
  }

  get current(): SheetAddress | null {
    const raw = queryValue(this.#router.loc.query, 'sheet');
    return raw ? decodeSheet(raw) : null;
  }

  // The element that had focus when the first sheet opened; focus goes back there.
  get opener(): Element | null {
    return this.#opener;
  }

  open(kind: string, args: string | SheetArgs = {}): void {
    const raw = encodeSheet(kind, args);
    if (this.current === null) {
      const focused = this.#focused();
      this.#opener = focused && focused.tagName !== 'BODY' ? focused : null;
      this.#router.setQuery({ sheet: raw });
      this.#pushed = true;
    } else {
      this.#router.setQuery({ sheet: raw }, { replace: true });
    }
    this.#resetDraft();
  }

  close(): void {
    if (this.current === null) return;
    this.#lastDraft = null;
    this.#resetDraft();
    if (this.#pushed && this.#router.canBack) this.#router.back();
    else this.#router.setQuery({ sheet: null }, { replace: true });
    this.#pushed = false;
  }

  // Closes the sheet; a dirty view's draft is kept for the toast's Undo.
  discardOrClose(): void {
    const current = this.current;
    this.#lastDraft = null;
    if (!current || !this.#dirty || !this.#snapshot) {
      this.close();
      return;
    }
    const data = this.#snapshot();
    this.close();
    const rest = current.raw.slice(current.kind.length + 1);
    this.#toasts.show(DRAFT_DISCARDED, {
      action: {
        label: 'Undo',
        run: () => {
          this.open(current.kind, rest);
          this.#lastDraft = { raw: current.raw, data };
        },
      },
    });
  }

  // The view says whether it holds unsaved changes, and how to take them.
  report(dirty: boolean, snapshot?: () => unknown): void {
    this.#dirty = dirty;
    this.#snapshot = snapshot;
  }

  // The discarded draft of exactly this address, for its view to restore.
  draftFor(raw: string): unknown {
    return this.#lastDraft?.raw === raw ? this.#lastDraft.data : undefined;
  }

  // The address changed: a draft of another address is forgotten.
  follow(raw: string | null): void {
    if (this.#lastDraft && this.#lastDraft.raw !== raw) this.#lastDraft = null;
    if (raw === null) this.#pushed = false;
  }

  #resetDraft(): void {
    this.#dirty = false;
    this.#snapshot = undefined;
  }
}

const KEY = Symbol('sheet host');

export function setSheetHost(host: SheetHost): SheetHost {
  return setContext(KEY, host);
}

export function getSheetHost(): SheetHost {
  const host = getContext<SheetHost | undefined>(KEY);
  if (!host) throw new Error('the sheet host is set by the workspace');
  return host;
}
