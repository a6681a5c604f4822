// The ES module that Emscripten makes from the core (build/wasm/vemo_core.mjs).
export interface EmscriptenCoreModule {
  _vemo_call(name: number, args: number): number;
  _vemo_free_result(result: number): void;
  _vemo_bytes_in(size: number): number;
  _vemo_bytes_out(): number;
  _vemo_bytes_out_size(): number;
  _vemo_bytes_clear(): void;
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  UTF8ToString(pointer: number): string;
  stringToUTF8(text: string, pointer: number, capacity: number): void;
  lengthBytesUTF8(text: string): number;
}

export default function createVemoCore(options?: {
  wasmBinary?: Uint8Array;
}): Promise<EmscriptenCoreModule>;
