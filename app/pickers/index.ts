// The pickers as the rest of the page uses them: the workspace makes and mounts the one host,
// forms use the date field, and any view may open a picker through the host.
export { default as DateField } from './DateField.svelte';
export { default as PickerHostView } from './PickerHost.svelte';
export { getPickerHost, setPickerHost } from './picker-context';
export { PickerHost, type PickerHostOptions } from './picker-host.svelte';
export type { Picked, PickerAnchor, PickerRequest } from './picker-request';
