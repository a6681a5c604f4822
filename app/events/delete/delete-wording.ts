// The words of the delete confirmation: what links to the record (its impact), which pages link
// to it by text, and whether its note still says anything once its heading is gone.
//
//   impactText({ invoices: ['invoice:1'], todos: ['item:t'], people: [], … }, titleOf)
//   // 'Linked to 1 invoice (Invoice 1/2026) and 1 todo.'
import type { DeleteImpact } from '../../core/catalogue';

// How many titles a list names before it stops.
const TITLES_SHOWN = 3;

type ImpactList = Exclude<keyof DeleteImpact, 'notes' | 'total'>;

// The impact's lists in the order the text names them, with their singular and plural.
const IMPACT_PARTS: readonly (readonly [ImpactList, string, string])[] = [
  ['invoices', 'invoice', 'invoices'],
  ['stays', 'stay', 'stays'],
  ['todos', 'todo', 'todos'],
  ['bills', 'bill', 'bills'],
  ['projects', 'project', 'projects'],
  ['people', 'person', 'people'],
];

export const IMPACT_LISTS: readonly ImpactList[] = IMPACT_PARTS.map(([list]) => list);

export function counted(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

// "a", "a and b", "a, b and c".
export function joinWithAnd(parts: readonly string[]): string {
  if (parts.length <= 1) return parts[0] ?? '';
  return `${parts.slice(0, -1).join(', ')} and ${parts[parts.length - 1]}`;
}

// "Linked to 2 invoices (A, B), 1 todo and 3 people."; empty when nothing links.
export function impactText(impact: DeleteImpact, titleOf: (id: string) => string): string {
  const parts: string[] = [];
  for (const [list, one, many] of IMPACT_PARTS) {
    const ids = impact[list];
    if (ids.length === 0) continue;
    const part = counted(ids.length, one, many);
    parts.push(
      list === 'invoices'
        ? `${part} (${ids.slice(0, TITLES_SHOWN).map(titleOf).join(', ')})`
        : part,
    );
  }
  return parts.length === 0 ? '' : `Linked to ${joinWithAnd(parts)}.`;
}

// What happens to the links of the pages that name the record.
export function linkingPagesText(titles: readonly string[]): string {
  const named =
    titles.slice(0, TITLES_SHOWN).join(', ') + (titles.length > TITLES_SHOWN ? ', …' : '');
  return titles.length === 1
    ? `1 page links here (${named}); its link turns into broken links.`
    : `${titles.length} pages link here (${named}); their links turn into broken links.`;
}

// A person or organisation keeps its name on the invoices already made out to it.
export function printedNameText(invoices: number): string {
  return invoices === 1
    ? 'The invoice keeps its printed name.'
    : 'The invoices keep their printed name.';
}

// What deleting leaves of a bound notes folder.
export function boundFolderText(notes: number, folderPath: string): string {
  return `Delete keeps its ${counted(notes, 'note', 'notes')} in ${folderPath}; the folder becomes a normal folder.`;
}

export function moveNotesLabel(notes: number, parentPath: string): string {
  return `${notes === 1 ? 'Move note' : 'Move notes'} to ${parentPath}`;
}

// The first heading line ("# …", maybe indented) says only what the title says.
const HEADING_LINE = /^[ \t]*# .*$/m;

// Whether a note body holds anything beyond its heading.
export function holdsText(body: string): boolean {
  return body.replace(HEADING_LINE, '').trim() !== '';
}
