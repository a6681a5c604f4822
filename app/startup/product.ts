// The product this page is: its kind names the local database and the backup file; the other
// texts are what the lock screen shows.
export const APP_KIND = 'calendar';
export const PRODUCT_LABEL = 'Calendar';
export const PRODUCT_PROMISE = 'Make space for your day.';
export const PRODUCT_DESCRIPTION = 'Your plans, your time, your own private calendar.';
