// A typed clock field's change: the text goes to `set` (which reads it with the core's clock
// parser and may refuse it), then the field shows the clock that holds — the new one, or the
// previous one when the text did not read or the change was refused.
//
//   <input value={form.startClock}
//     onchange={clockFieldChange((text) => form.setStartClock(text), () => form.startClock)} />
export function clockFieldChange(
  set: (text: string) => unknown,
  shown: () => string,
): (event: Event & { currentTarget: HTMLInputElement }) => Promise<void> {
  return async (event) => {
    const input = event.currentTarget;
    await set(input.value);
    input.value = shown();
  };
}
