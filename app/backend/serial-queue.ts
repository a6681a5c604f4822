// One queue per backend: submits, preference saves and meta saves run strictly one after
// another, so the core's document, its state and the stored envelope move together. A failed
// entry does not stop the ones behind it.
//
//   const result = await queue.run(() => save());
//   await queue.idle();          // every entry queued so far has finished

export class SerialQueue {
  #tail: Promise<unknown> = Promise.resolve();

  run<T>(task: () => Promise<T>): Promise<T> {
    const result = this.#tail.then(task);
    // The next entry waits for this one to settle, whatever its outcome.
    this.#tail = result.then(
      () => undefined,
      () => undefined,
    );
    return result;
  }

  idle(): Promise<void> {
    return this.#tail.then(() => undefined);
  }
}
