import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { OverlayStack } from '../overlay-stack.svelte';
import { PageTooltip, type TooltipAnchor } from './page-tooltip.svelte';
import { placeTooltip } from './tooltip-placement';

describe('placement', () => {
  const win = { width: 1000, height: 800 };
  const tip = { width: 100, height: 24 };
  test.each([
    { case: 'centred below', anchor: [400, 100, 40, 30], place: { x: 370, y: 136, below: true } },
    // Bottom 33 px above the window's bottom still has room below; 32 px does not.
    { case: 'room below', anchor: [400, 737, 40, 30], place: { x: 370, y: 773, below: true } },
    { case: 'above', anchor: [400, 738, 40, 30], place: { x: 370, y: 708, below: false } },
    { case: 'left edge', anchor: [0, 100, 40, 30], place: { x: 8, y: 136, below: true } },
    { case: 'right edge', anchor: [980, 100, 20, 30], place: { x: 892, y: 136, below: true } },
  ])('$case', ({ anchor, place }) => {
    const [left, top, width, height] = anchor as [number, number, number, number];
    expect(placeTooltip({ left, top, width, height }, tip, win)).toEqual(place);
  });

  test('a tooltip wider than the window keeps the left margin', () => {
    const box = { left: 100, top: 100, width: 40, height: 30 };
    expect(placeTooltip(box, { width: 300, height: 24 }, { width: 200, height: 800 }).x).toBe(8);
  });
});

describe('opening and closing', () => {
  let hover: boolean;
  let tip: PageTooltip;
  const anchor = (): TooltipAnchor => ({
    getBoundingClientRect: () => ({ left: 10, top: 20, width: 30, height: 40 }),
  });
  const shown = () => tip.content?.text;

  beforeEach(() => {
    vi.useFakeTimers();
    hover = true;
    tip = new PageTooltip({ canHover: () => hover });
  });

  afterEach(() => vi.useRealTimers());

  test('opens 500 ms after the pointer enters, with the text and key captions', () => {
    const button = anchor();
    tip.approach(button, { text: 'Undo', kbd: ['Ctrl', 'Z'] });
    vi.advanceTimersByTime(499);
    expect(tip.open).toBe(false);
    vi.advanceTimersByTime(1);
    expect(tip.content).toEqual({ text: 'Undo', kbd: ['Ctrl', 'Z'] });
    expect(tip.anchorBox).toEqual({ left: 10, top: 20, width: 30, height: 40 });
    expect(tip.showsFor(button)).toBe(true);
  });

  test('opens at once within 300 ms of another closing, and waits again after that', () => {
    const [a, b, c] = [anchor(), anchor(), anchor()];
    tip.approach(a, 'First');
    vi.advanceTimersByTime(500);
    tip.leave(a);
    vi.advanceTimersByTime(299);
    tip.approach(b, 'Second');
    expect(shown()).toBe('Second');
    tip.leave(b);
    vi.advanceTimersByTime(300);
    tip.approach(c, 'Third');
    expect(tip.open).toBe(false);
  });

  test('leaving before the wait is over opens nothing, and does not count as a close', () => {
    const [a, b] = [anchor(), anchor()];
    tip.approach(a, 'First');
    vi.advanceTimersByTime(400);
    tip.leave(a);
    vi.advanceTimersByTime(1000);
    expect(tip.open).toBe(false);
    tip.approach(b, 'Second');
    expect(tip.open).toBe(false);
  });

  test('never opens without hover', () => {
    hover = false;
    tip.approach(anchor(), 'New event');
    vi.advanceTimersByTime(1000);
    expect(tip.open).toBe(false);
  });

  test('an empty value shows nothing, and emptying an open one closes it', () => {
    const button = anchor();
    tip.approach(button, '');
    vi.advanceTimersByTime(500);
    expect(tip.open).toBe(false);
    tip.approach(button, 'Bold');
    vi.advanceTimersByTime(500);
    tip.change(button, 'Italic');
    expect(shown()).toBe('Italic');
    tip.change(button, { text: ' ' });
    expect(tip.open).toBe(false);
  });

  test('a press closes it, and the focus that follows the press opens nothing', () => {
    const button = anchor();
    tip.approach(button, 'Save');
    vi.advanceTimersByTime(500);
    tip.press(button);
    tip.approach(button, 'Save');
    vi.advanceTimersByTime(1000);
    expect(tip.open).toBe(false);
    // Once the pointer has left, the button has its tooltip again.
    tip.leave(button);
    vi.advanceTimersByTime(1000);
    tip.approach(button, 'Save');
    vi.advanceTimersByTime(500);
    expect(shown()).toBe('Save');
  });

  test('focus arriving while hovered keeps the wait', () => {
    const button = anchor();
    tip.approach(button, 'Save');
    vi.advanceTimersByTime(300);
    tip.approach(button, 'Save');
    vi.advanceTimersByTime(200);
    expect(shown()).toBe('Save');
  });

  test('while open it holds the top entry of the overlay stack; Escape closes it first', () => {
    const overlays = new OverlayStack();
    const closed: string[] = [];
    overlays.register(() => closed.push('menu'), 'menu');
    tip.useStack(overlays);
    const button = anchor();
    tip.approach(button, 'Save');
    vi.advanceTimersByTime(500);
    expect(overlays.size).toBe(2);
    overlays.closeTop();
    expect([tip.open, closed]).toEqual([false, []]);
    tip.approach(button, 'Save');
    tip.leave(button);
    expect(overlays.size).toBe(1);
  });
});
