// What an element's tooltip says: a text, or a text with the key captions of its shortcut. An
// empty text (or nothing) means no tooltip.
//
//   'New event'   { text: 'Undo', kbd: ['Ctrl', 'Z'] }   ''   undefined
export type TooltipValue = string | { text: string; kbd?: readonly string[] } | null | undefined;

export interface TooltipContent {
  text: string;
  kbd: readonly string[];
}

// The content to show, or none for an empty value.
export function tooltipContent(value: TooltipValue): TooltipContent | undefined {
  if (!value) return undefined;
  const content = typeof value === 'string' ? { text: value, kbd: [] } : value;
  if (!content.text.trim()) return undefined;
  return { text: content.text, kbd: content.kbd ?? [] };
}
