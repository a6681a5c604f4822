// A toast's text as runs: the emphasised name on its own, so that it alone is shortened first
// when the toast runs out of width, and the words around it stay readable.
//
//   toastRuns('Moved Lunch to 3. 2.', 'Lunch')  // ['Moved ', 'Lunch', ' to 3. 2.']
export function toastRuns(text: string, name?: string): [string, string, string] {
  const at = name ? text.indexOf(name) : -1;
  if (!name || at < 0) return [text, '', ''];
  return [text.slice(0, at), name, text.slice(at + name.length)];
}
