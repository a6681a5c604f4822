// The picker host reaches views through Svelte context, set once by the workspace.
import { getContext, setContext } from 'svelte';
import type { PickerHost } from './picker-host.svelte';

const KEY = Symbol('picker host');

export function setPickerHost(host: PickerHost): PickerHost {
  return setContext(KEY, host);
}

export function getPickerHost(): PickerHost {
  const host = getContext<PickerHost | undefined>(KEY);
  if (!host) throw new Error('the picker host is set by the workspace');
  return host;
}
