// Icon sizes and line weights. Lines are drawn in the glyph's 24-unit box; the largest size
// gets a lighter line so it does not look heavier than the text beside it.
export type IconSize = 12 | 14 | 16 | 20 | 22;

export function strokeWidthFor(size: IconSize | undefined): number {
  return size === 22 ? 1.5 : 1.75;
}
