// The page-to-core contract: every call of the core with its arguments and its answer, declared
// once per group beside that group's typed wrapper (time.ts, calendar.ts, …).
//
//   const day = calls.call('time.makeDay', { year: 2026, month: 2, day: 3 });   // Day
//
// Three checks keep these declarations and the core from drifting apart: the shared call
// fixtures (core/testdata/calls) replay against the native and the WebAssembly core, and the
// lint step type-checks every fixture's arguments and answer against these declarations
// (tools/calls/check-fixtures.mjs); and a unit test compares `callNames` with the names the
// core registers.
import type { BackendContract } from './backend';
import type { CalendarContract } from './calendar';
import type { CatalogueContract } from './catalogue';
import type { RecordsContract } from './records';
import type { RefsContract } from './refs';
import type { RemindersContract } from './reminders';
import type { SessionContract, StateContract } from './session';
import type { TextContract } from './text';
import type { TimeContract } from './time';
import type { VaultContract } from './vault';

// The core's own: the names of every registered call.
export interface CallsContract {
  'calls.names': { args: Record<string, never>; result: string[] };
}

export interface CoreContract
  extends BackendContract,
    CalendarContract,
    CallsContract,
    CatalogueContract,
    RecordsContract,
    RefsContract,
    RemindersContract,
    SessionContract,
    StateContract,
    TextContract,
    TimeContract,
    VaultContract {}

export type CallName = keyof CoreContract;
export type CallArgs<K extends CallName> = CoreContract[K]['args'];
export type CallResult<K extends CallName> = CoreContract[K]['result'];

// Every declared name once; the compiler refuses a name left out or one not declared.
const declared: Record<CallName, true> = {
  'backend.opDef': true,
  'backend.withIds': true,
  'backend.documentInfo': true,
  'backend.activityFor': true,
  'backend.rewrite': true,
  'calendar.catalog': true,
  'calendar.eventViews': true,
  'calendar.eventView': true,
  'calendar.timeline': true,
  'calendar.dayEntries': true,
  'calendar.monthCells': true,
  'calendar.daysWithEntries': true,
  'calendar.searchEvents': true,
  'calendar.prepareSearch': true,
  'calendar.freeWindows': true,
  'calendar.parseAttendees': true,
  'calendar.attendeeLines': true,
  'calendar.icsReview': true,
  'calendar.quickAdd': true,
  'calendar.readOnlySources': true,
  'calendar.layoutLanes': true,
  'calendar.anchor': true,
  'calendar.period': true,
  'calendar.route': true,
  'calendar.step': true,
  'calendar.seriesScope': true,
  'calendar.seriesDates': true,
  'calls.names': true,
  'catalogue.impactOf': true,
  'catalogue.recordFacts': true,
  'catalogue.routeOf': true,
  'catalogue.fallbackPlace': true,
  'catalogue.todoViews': true,
  'catalogue.todoView': true,
  'catalogue.backlinksOf': true,
  'catalogue.dueReminders': true,
  'catalogue.reminderFirings': true,
  'catalogue.earlierCount': true,
  'catalogue.earlierItems': true,
  'records.makeId': true,
  'records.validateRecord': true,
  'records.newVault': true,
  'refs.findRefs': true,
  'refs.resolveRef': true,
  'refs.todoView': true,
  'refs.rankOf': true,
  'refs.isValidRank': true,
  'refs.todoPatch': true,
  'refs.nextOccurrence': true,
  'refs.nextRepeatDay': true,
  'reminders.offsetMoment': true,
  'reminders.reminderMoment': true,
  'reminders.todoReminderMoment': true,
  'reminders.isLate': true,
  'reminders.isShowing': true,
  'reminders.notificationText': true,
  'reminders.bannerMeta': true,
  'reminders.reminderPresets': true,
  'reminders.whenPickerReminder': true,
  'reminders.reminderPresetKey': true,
  'reminders.reminderFollow': true,
  'session.open': true,
  'session.openNew': true,
  'session.prepare': true,
  'session.prepareMembers': true,
  'session.checkPending': true,
  'session.commit': true,
  'session.discard': true,
  'session.document': true,
  'session.close': true,
  'session.summary': true,
  'session.records': true,
  'session.record': true,
  'session.body': true,
  'state.etag': true,
  'state.deepEqual': true,
  'text.normalizeText': true,
  'text.slugify': true,
  'text.compareTitles': true,
  'time.isValidDay': true,
  'time.isValidRange': true,
  'time.parseLocal': true,
  'time.formatLocal': true,
  'time.makeDay': true,
  'time.addDays': true,
  'time.addMinutes': true,
  'time.daysBetween': true,
  'time.weekdayOf': true,
  'time.weekStart': true,
  'time.monthStart': true,
  'time.addMonths': true,
  'time.minutesOf': true,
  'time.clockOf': true,
  'time.dayLabel': true,
  'time.weekdayDayLabel': true,
  'time.rangeLabel': true,
  'time.relativeLabel': true,
  'time.durationLabel': true,
  'time.relativeDay': true,
  'time.monthLabel': true,
  'time.shortDayLabel': true,
  'time.longDayLabel': true,
  'time.spanLabel': true,
  'time.spanDaysLabel': true,
  'time.eventWhenLabel': true,
  'time.buildEventTime': true,
  'time.moveEventTime': true,
  'time.setAllDay': true,
  'time.ljubljanaNow': true,
  'time.parseDay': true,
  'time.parseMonth': true,
  'time.parseClock': true,
  'time.parseQuickAdd': true,
  'time.parseEventText': true,
  'vault.sealing': true,
  'vault.associatedData': true,
  'vault.parseEnvelope': true,
  'vault.checkEnvelopeMembers': true,
  'vault.checkDocument': true,
  'vault.toVersion2': true,
};

export const callNames: readonly CallName[] = Object.keys(declared) as CallName[];
