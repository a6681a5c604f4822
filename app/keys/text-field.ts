// Whether the focus is somewhere that types: editable content, text areas, selects (which pick
// an option by typed letters) and inputs other than the button-like and slider-like kinds. Plain
// keys belong to such a field, not to the workspace.
//
//   isTextField(focusedElement(event.target))

// Inputs whose keys do not type text.
const NOT_TYPING_INPUTS = new Set(['checkbox', 'radio', 'button', 'submit', 'range', 'color']);

// Read by shape rather than by class, so the rule holds for any element a press comes from.
interface ElementShape {
  readonly tagName?: unknown;
  readonly type?: unknown;
  readonly isContentEditable?: unknown;
  readonly shadowRoot?: { readonly activeElement?: unknown } | null;
}

function shapeOf(value: unknown): ElementShape | null {
  return typeof value === 'object' && value !== null ? value : null;
}

// A press inside a shadow root reaches the page with its host as the target; the focused
// element is the one the root itself holds, however deeply nested.
export function focusedElement(target: unknown): unknown {
  let element = target;
  for (;;) {
    const inner = shapeOf(element)?.shadowRoot?.activeElement;
    if (inner === undefined || inner === null) return element;
    element = inner;
  }
}

export function isTextField(element: unknown): boolean {
  const shape = shapeOf(element);
  if (!shape) return false;
  if (shape.isContentEditable === true) return true;
  const tag = typeof shape.tagName === 'string' ? shape.tagName.toUpperCase() : '';
  if (tag === 'TEXTAREA' || tag === 'SELECT') return true;
  if (tag !== 'INPUT') return false;
  const type = typeof shape.type === 'string' ? shape.type.toLowerCase() : 'text';
  return !NOT_TYPING_INPUTS.has(type);
}
