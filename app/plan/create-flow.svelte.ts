// One creation on a calendar grid, from the ghost to the new event: the ghost a gesture draws
// (time columns, the all-day row or month cells), the create popover that opens beside it, and
// what closing, creating and "More options…" do. The grids hand it presses; it owns the rest.
//
//   const flow = new CreateFlow(host);
//   const detach = flow.attach();          // the popover's outside press
//   flow.ghost.pressAllDay(point, day); … flow.ghost.release();   // the popover opens
import { tick } from 'svelte';
import type { Day } from '../core/time';
import type { SessionCalls } from '../core/session';
import { CreateDraft, type DraftCore } from './create-draft.svelte';
import { CreateGhost, type Ghost } from './create-ghost.svelte';
import { createRangeLabel, type DayLabels } from './gesture-labels';
import type { PlanEditing } from './plan-editing';
import { ASSUMED_POPOVER, popoverPlace } from './popover-place';

// A record the typed text links to, as the popover lists it.
export interface Linked {
  title: string;
  color?: string;
}

export interface CreateFlowHost {
  readonly core: DraftCore & {
    readonly time: DayLabels;
    readonly session: Pick<SessionCalls, 'record'>;
  };
  readonly editing: Pick<PlanEditing, 'create'>;
  today(): Day;
  // "More options…": the event sheet takes over the ghost and what was typed.
  moreOptions(ghost: Ghost, draft: CreateDraft): void;
  // The area the popover stays inside, which also takes the focus back.
  area(): HTMLElement | undefined;
  // The ghost as drawn (its `data-ghost-mark` element).
  mark(): Element | undefined;
  reducedMotion(): boolean;
  // Just before the popover opens.
  opening?(): void;
}

export class CreateFlow {
  readonly ghost: CreateGhost;
  readonly draft: CreateDraft;
  place = $state.raw({ x: 0, y: 0 });
  input = $state<HTMLInputElement>();
  panel = $state<HTMLElement>();
  readonly #host: CreateFlowHost;

  constructor(host: CreateFlowHost) {
    this.#host = host;
    this.draft = new CreateDraft(host.core, () => host.today());
    this.ghost = new CreateGhost({
      open: () => void this.#open(),
      focusTitle: () => this.input?.focus(),
      reducedMotion: () => host.reducedMotion(),
    });
  }

  // The popover's range: the day and clocks, or the days.
  get rangeLabel(): string {
    const ghost = this.ghost.ghost;
    if (!ghost) return '';
    return createRangeLabel(
      this.#host.core.time,
      this.#host.today(),
      ghost.allDay
        ? { first: ghost.first, last: ghost.last }
        : { day: ghost.day, span: ghost.span },
    );
  }

  // The title and colour of a context or person the text names.
  linked(id: string): Linked {
    const record = this.#host.core.session.record(id);
    const color = record?.color;
    return {
      title: typeof record?.title === 'string' ? record.title : id,
      ...(typeof color === 'string' ? { color } : {}),
    };
  }

  // While the popover is open, a press outside it creates (with a title typed) or closes it,
  // and starts nothing else. `secondClick` may claim the press first (a grid's double click).
  attach(secondClick?: (event: PointerEvent) => boolean): () => void {
    const outside = (event: PointerEvent) => {
      if (!this.ghost.open || !(event.target instanceof Element)) return;
      if (this.panel?.contains(event.target)) return;
      event.stopPropagation();
      if (secondClick?.(event)) {
        event.preventDefault();
        return;
      }
      if (this.draft.hasText) void this.create(false);
      else this.close();
    };
    document.addEventListener('pointerdown', outside, true);
    return () => document.removeEventListener('pointerdown', outside, true);
  }

  close(): void {
    this.ghost.close();
    this.#host.area()?.focus({ preventScroll: true });
  }

  async create(openAfter: boolean): Promise<void> {
    const ghost = this.ghost.ghost;
    if (!ghost || ghost.phase !== 'open') return;
    if (await this.#host.editing.create(ghost, this.draft, openAfter)) this.close();
  }

  more(): void {
    const ghost = this.ghost.ghost;
    if (!ghost) return;
    this.#host.moreOptions(ghost, this.draft);
    this.ghost.close();
  }

  async #open(): Promise<void> {
    this.draft.reset();
    this.#host.opening?.();
    await tick();
    this.#placeFor(ASSUMED_POPOVER);
    await tick();
    if (this.panel) this.#placeFor(this.panel.getBoundingClientRect());
    this.input?.focus();
  }

  #placeFor(size: { width: number; height: number }): void {
    const mark = this.#host.mark();
    const area = this.#host.area();
    if (!mark || !area) return;
    this.place = popoverPlace(mark.getBoundingClientRect(), area.getBoundingClientRect(), size);
  }
}
