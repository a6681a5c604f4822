// The open sheet as the location's `sheet` query value: a kind and its arguments.
//
//   encodeSheet('event', { new: '1', date: '2026-03-14' })   → 'event/new=1;date=2026-03-14'
//   encodeSheet('item', { id: 'k1' })                         → 'item/k1'
//   decodeSheet('item/k1')   → { kind: 'item', args: { id: 'k1' }, raw: 'item/k1' }
export type SheetArgs = Readonly<Record<string, string>>;

export interface SheetAddress {
  kind: string;
  args: SheetArgs;
  // The whole query value.
  raw: string;
}

export function encodeSheet(kind: string, args: string | SheetArgs = {}): string {
  if (typeof args === 'string') return args === '' ? kind : `${kind}/${args}`;
  const entries = Object.entries(args);
  if (entries.length === 0) return kind;
  if (entries.length === 1 && entries[0]![0] === 'id') return `${kind}/${entries[0]![1]}`;
  return `${kind}/${entries.map(([key, value]) => `${key}=${value}`).join(';')}`;
}

export function decodeSheet(raw: string): SheetAddress {
  const slash = raw.indexOf('/');
  const kind = slash < 0 ? raw : raw.slice(0, slash);
  const rest = slash < 0 ? '' : raw.slice(slash + 1);
  const args: Record<string, string> = {};
  if (rest.includes('=')) {
    for (const pair of rest.split(';')) {
      const at = pair.indexOf('=');
      const key = at < 0 ? pair : pair.slice(0, at);
      if (key !== '') args[key] = at < 0 ? '' : pair.slice(at + 1);
    }
  } else if (rest !== '') {
    args.id = rest;
  }
  return { kind, args, raw };
}
