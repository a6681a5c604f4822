// The one place that touches the WebAssembly core. It loads the module once and turns a call
// into JSON text in and JSON text out; the typed groups (records.ts, time.ts, …) build on it.
import type { EmscriptenCoreModule } from '$vemo-core-module';
import type { CallArgs, CallName, CallResult } from './contract';

// A call the core did not accept: a programming error on the page's side (unknown call,
// arguments of the wrong shape). The core's user-facing failures travel as values instead.
export class CoreFault extends Error {
  override name = 'CoreFault';
}

// Calls are typed by their declarations (contract.ts).
export interface CoreCalls {
  call<K extends CallName>(name: K, args: CallArgs<K>): CallResult<K>;
  // The same, with large bytes (a vault document) passed beside the JSON rather than escaped
  // into it; `bytes` is what the call handed back, if anything.
  callWithBytes<K extends CallName>(
    name: K,
    args: CallArgs<K>,
    input?: Uint8Array,
  ): { value: CallResult<K>; bytes?: Uint8Array };
  // The same, but `bytes` is a view of the module's memory instead of a copy: valid only until
  // the next call into the core, which frees it (and may move the memory). Read or copy it
  // before then; WebCrypto's encrypt copies its input when called, so sealing from it is safe.
  // The input is dropped when the call returns.
  callWithBytesView<K extends CallName>(
    name: K,
    args: CallArgs<K>,
    input?: Uint8Array,
  ): { value: CallResult<K>; bytes?: Uint8Array };
  // A view of `size` bytes of the module's memory at `at` (an address a call answered). Take
  // a new one after any call: memory that grows leaves older views empty.
  memoryView(at: number, size: number): Uint8Array;
}

type Answer = { value: unknown } | { fault: string };

class WasmCoreCalls implements CoreCalls {
  readonly #module: EmscriptenCoreModule;

  constructor(module: EmscriptenCoreModule) {
    this.#module = module;
  }

  call<K extends CallName>(name: K, args: CallArgs<K>): CallResult<K> {
    const module = this.#module;
    const namePointer = this.#copyIn(name);
    const argsPointer = this.#copyIn(JSON.stringify(args));
    let answerText: string;
    try {
      const answerPointer = module._vemo_call(namePointer, argsPointer);
      if (answerPointer === 0) throw new CoreFault(`${name}: the core ran out of memory`);
      answerText = module.UTF8ToString(answerPointer);
      module._vemo_free_result(answerPointer);
    } finally {
      module._free(namePointer);
      module._free(argsPointer);
    }
    const answer = JSON.parse(answerText) as Answer;
    if ('fault' in answer) throw new CoreFault(answer.fault);
    return answer.value as CallResult<K>;
  }

  callWithBytes<K extends CallName>(
    name: K,
    args: CallArgs<K>,
    input?: Uint8Array,
  ): { value: CallResult<K>; bytes?: Uint8Array } {
    try {
      const answer = this.callWithBytesView(name, args, input);
      return answer.bytes ? { value: answer.value, bytes: answer.bytes.slice() } : answer;
    } finally {
      this.#module._vemo_bytes_clear();
    }
  }

  callWithBytesView<K extends CallName>(
    name: K,
    args: CallArgs<K>,
    input?: Uint8Array,
  ): { value: CallResult<K>; bytes?: Uint8Array } {
    const module = this.#module;
    if (input) {
      const pointer = module._vemo_bytes_in(input.length);
      if (pointer === 0 && input.length > 0) throw new CoreFault(`${name}: the core ran out of memory`);
      // Read HEAPU8 after reserving: the memory may have grown and replaced the view.
      module.HEAPU8.set(input, pointer);
    }
    const value = this.call(name, args);
    const size = module._vemo_bytes_out_size();
    if (size === 0) return { value };
    const pointer = module._vemo_bytes_out();
    return { value, bytes: module.HEAPU8.subarray(pointer, pointer + size) };
  }

  memoryView(at: number, size: number): Uint8Array {
    return this.#module.HEAPU8.subarray(at, at + size);
  }

  #copyIn(text: string): number {
    const size = this.#module.lengthBytesUTF8(text) + 1;
    const pointer = this.#module._malloc(size);
    if (pointer === 0) throw new CoreFault('the core ran out of memory');
    this.#module.stringToUTF8(text, pointer, size);
    return pointer;
  }
}

function decodeBase64(text: string): Uint8Array {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

let loading: Promise<CoreCalls> | undefined;

export function loadCoreCalls(): Promise<CoreCalls> {
  // Chunks of their own, so the page can paint while the module compiles.
  loading ??= Promise.all([import('$vemo-core-module'), import('$vemo-core-wasm')])
    .then(([{ default: createVemoCore }, { default: wasmBase64 }]) =>
      createVemoCore({ wasmBinary: decodeBase64(wasmBase64) }),
    )
    .then((module) => new WasmCoreCalls(module));
  return loading;
}
