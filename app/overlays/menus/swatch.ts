// A swatch's colour: one of the theme's label colours by name (so it follows light and dark),
// or any CSS colour as given.
const LABEL_COLOURS = new Set([
  'amber',
  'blue',
  'brown',
  'crimson',
  'gray',
  'green',
  'orange',
  'plum',
  'teal',
]);

export function swatchColour(colour: string): string {
  return LABEL_COLOURS.has(colour) ? `var(--label-${colour})` : colour;
}
