// The core's WebAssembly bytes in Base64 (build/wasm/vemo_core_wasm.mjs).
declare const wasmBase64: string;
export default wasmBase64;
