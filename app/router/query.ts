// The query of a location: ordered key/value pairs after `?`. Order is kept so that changing one
// key leaves the others where they stood, and the address reads the same after a round trip.
//
//   parseQuery('sheet=event/abc&new=1')                     // [['sheet', 'event/abc'], ['new', '1']]
//   changeQuery(pairs, { sheet: null, date: '2026-03-14' })  // sheet gone, date appended
//   formatQuery([['sheet', 'event/abc']])                    // 'sheet=event/abc'

export type QueryPair = readonly [key: string, value: string];
export type Query = readonly QueryPair[];

// A value of null, undefined or '' removes the key.
export type QueryChanges = Readonly<Record<string, string | null | undefined>>;

// An address is typed or pasted by anyone: a broken escape is kept as written, never thrown.
export function decodePiece(piece: string): string {
  try {
    return decodeURIComponent(piece);
  } catch {
    return piece;
  }
}

// Record ids and sheet names (`event/abc`, `todo:01k…`) stay readable in the address bar.
export function encodeQueryPart(text: string): string {
  return encodeURIComponent(text).replace(/%2F/g, '/').replace(/%3A/g, ':').replace(/%40/g, '@');
}

export function parseQuery(text: string): Query {
  const pairs: QueryPair[] = [];
  for (const part of text.split('&')) {
    if (part === '') continue;
    const equals = part.indexOf('=');
    const key = equals < 0 ? part : part.slice(0, equals);
    const value = equals < 0 ? '' : part.slice(equals + 1);
    pairs.push([decodePiece(key), decodePiece(value)]);
  }
  return pairs;
}

export function formatQuery(query: Query): string {
  return query.map(([key, value]) => `${encodeQueryPart(key)}=${encodeQueryPart(value)}`).join('&');
}

export function queryValue(query: Query, key: string): string | undefined {
  return query.find(([name]) => name === key)?.[1];
}

// A changed key keeps its place; a new one is appended; an empty value deletes the key.
export function changeQuery(query: Query, changes: QueryChanges): Query {
  let next: QueryPair[] = [...query];
  for (const [key, value] of Object.entries(changes)) {
    if (value === null || value === undefined || value === '') {
      next = next.filter(([name]) => name !== key);
      continue;
    }
    const at = next.findIndex(([name]) => name === key);
    if (at < 0) next.push([key, value]);
    else next[at] = [key, value];
  }
  return next;
}
