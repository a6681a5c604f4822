// What the sheet says about an occurrence of a repeating series: how it repeats and which
// occurrence it is, and what an edit with the chosen scope would reach.
//
//   seriesLines({ frequency: 'weekly', index: 2, exception: false, affected: 10, … })
//     // { repeats: 'weekly · event 3', reach: '10 events affected · 0 edited exceptions · …' }
import type { SeriesScope, SeriesScopeInfo } from '../../../core/calendar';

export const SCOPE_CHOICES: readonly { value: SeriesScope; label: string }[] = [
  { value: 'one', label: 'This event' },
  { value: 'future', label: 'This and following events' },
  { value: 'all', label: 'Entire series' },
];

export function seriesLines(info: SeriesScopeInfo): { repeats: string; reach: string } {
  const which = info.exception ? 'edited occurrence' : 'event';
  return {
    repeats: `${info.frequency} · ${which} ${info.index + 1}`,
    reach:
      `${info.affected} events affected · ${info.exceptions} edited exceptions · ` +
      `${info.past} past events. Saved count/end boundaries remain unchanged. ` +
      'This scope changes event details, not the recurrence rule.',
  };
}
