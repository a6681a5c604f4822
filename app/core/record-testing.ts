// Tests' stored records: the stamps every record of a vault carries, around the fields a test
// cares about.
//
//   stampedRecord({ id: 'item:lunch', type: 'item', slug: 'lunch', title: 'Lunch', time })
export function stampedRecord(fields: Record<string, unknown>): Record<string, unknown> {
  return {
    aliases: [],
    archived: null,
    created: '2026-01-01T09:00:00',
    updated: '2026-01-01T09:00:00',
    createdBy: 'k@m',
    updatedBy: 'k@m',
    ...fields,
  };
}
