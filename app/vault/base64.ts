// Standard Base64 with `=` padding for the envelope's salt, IV and ciphertext (up to about
// 6 MiB of bytes on every save and unlock, so the conversion must be fast).
//
//   encodeBase64(new Uint8Array([1, 2, 3]))  → 'AQID'
//   decodeBase64('AQID')                      → Uint8Array [1, 2, 3]
//   decodeBase64('A')                         → undefined
//
// Engines with `Uint8Array.prototype.toBase64` / `setFromBase64` (Chromium, WebKitGTK 2.50) do
// the work natively; elsewhere a table codec over typed arrays does it in one pass, several
// times faster than a round trip through btoa/atob's binary strings.

interface NativeBase64 {
  toBase64?: (this: Uint8Array) => string;
  setFromBase64?: (this: Uint8Array, text: string) => { read: number; written: number };
}

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const PAD = 61; // '='
const ENCODE = Uint8Array.from(ALPHABET, (c) => c.charCodeAt(0));
const DECODE = new Int16Array(128).fill(-1);
for (let i = 0; i < ALPHABET.length; i++) DECODE[ALPHABET.charCodeAt(i)] = i;

const nativeEncode = (Uint8Array.prototype as NativeBase64).toBase64;
// Decoding into a buffer of the known size took a fraction of `Uint8Array.fromBase64`'s time in
// both engines.
const nativeDecodeInto = (Uint8Array.prototype as NativeBase64).setFromBase64;
const BASE64_TEXT = /^[A-Za-z0-9+/]*={0,2}$/;

// Made only of the standard alphabet, with at most two `=` at the end (the length unchecked).
export function inBase64Alphabet(text: string): boolean {
  return BASE64_TEXT.test(text);
}
// What the native decoder skips and the envelope's Base64 may not hold (looked for one by one:
// faster than a pattern in WebKit, as fast in Chromium).
const WHITESPACE = [' ', '\t', '\n', '\f', '\r'];
// Texts are checked without keeping their bytes in pieces of this many letters (a multiple of
// four, so no group is cut), decoded into one small buffer.
const CHECK_PIECE = 1 << 16;
const checkBuffer = new Uint8Array((CHECK_PIECE / 4) * 3);

// Base64 letters are ASCII, so the encoded bytes read back as text unchanged.
const ascii = new TextDecoder();

export function encodeBase64(bytes: Uint8Array): string {
  return nativeEncode ? nativeEncode.call(bytes) : encodeWithTable(bytes);
}

// The bytes, or undefined when the text is not Base64. The core's envelope check accepts only
// text this decodes (the standard alphabet with at most two `=`).
export function decodeBase64(text: string): Uint8Array<ArrayBuffer> | undefined {
  if (!canonicalLength(text)) return undefined;
  if (!nativeDecodeInto) return BASE64_TEXT.test(text) ? decodeWithTable(text) : undefined;
  // The native decoder refuses every other letter, and `=` anywhere but in the padding, itself:
  // checking the alphabet first with the pattern above took several times as long as decoding.
  if (hasWhitespace(text)) return undefined;
  const out = new Uint8Array(decodedLength(text));
  try {
    const { read, written } = nativeDecodeInto.call(out, text);
    return read === text.length && written === out.length ? out : undefined;
  } catch (error) {
    if (error instanceof SyntaxError) return undefined;
    throw error;
  }
}

// The number of bytes the text decodes to, or undefined when it is not Base64: exactly when
// `decodeBase64` gives bytes, at a third of its cost (nothing is kept).
export function decodedBase64Size(text: string): number | undefined {
  if (!canonicalLength(text)) return undefined;
  if (!nativeDecodeInto) return BASE64_TEXT.test(text) ? decodedLength(text) : undefined;
  if (hasWhitespace(text)) return undefined;
  // Each piece is decoded as a text of its own, which may end in padding: only the last may.
  const firstPad = text.indexOf('=');
  if (firstPad !== -1 && firstPad < text.length - paddingOf(text)) return undefined;
  try {
    for (let at = 0; at < text.length; at += CHECK_PIECE) {
      const piece = text.slice(at, at + CHECK_PIECE);
      if (nativeDecodeInto.call(checkBuffer, piece).read !== piece.length) return undefined;
    }
  } catch (error) {
    if (error instanceof SyntaxError) return undefined;
    throw error;
  }
  return decodedLength(text);
}

function hasWhitespace(text: string): boolean {
  return WHITESPACE.some((space) => text.includes(space));
}

function paddingOf(text: string): number {
  return text.endsWith('==') ? 2 : text.endsWith('=') ? 1 : 0;
}

// atob's rule: after removing the padding, a length of 1 modulo 4 is not Base64, and padding
// may only complete the last group.
function canonicalLength(text: string): boolean {
  const padding = paddingOf(text);
  const letters = text.length - padding;
  if (letters % 4 === 1) return false;
  return padding === 0 || text.length % 4 === 0;
}

// The bytes a text of canonical length decodes to.
function decodedLength(text: string): number {
  return Math.floor(((text.length - paddingOf(text)) * 3) / 4);
}

export function encodeWithTable(bytes: Uint8Array): string {
  const whole = bytes.length - (bytes.length % 3);
  const out = new Uint8Array(Math.ceil(bytes.length / 3) * 4);
  let o = 0;
  for (let i = 0; i < whole; i += 3) {
    const n = (bytes[i]! << 16) | (bytes[i + 1]! << 8) | bytes[i + 2]!;
    out[o++] = ENCODE[n >>> 18]!;
    out[o++] = ENCODE[(n >>> 12) & 63]!;
    out[o++] = ENCODE[(n >>> 6) & 63]!;
    out[o++] = ENCODE[n & 63]!;
  }
  const rest = bytes.length - whole;
  if (rest > 0) {
    const n = (bytes[whole]! << 16) | (rest === 2 ? bytes[whole + 1]! << 8 : 0);
    out[o++] = ENCODE[n >>> 18]!;
    out[o++] = ENCODE[(n >>> 12) & 63]!;
    out[o++] = rest === 2 ? ENCODE[(n >>> 6) & 63]! : PAD;
    out[o++] = PAD;
  }
  return ascii.decode(out);
}

// `text` has passed the alphabet and length checks.
export function decodeWithTable(text: string): Uint8Array<ArrayBuffer> {
  const letters = text.length - paddingOf(text);
  const out = new Uint8Array(decodedLength(text));
  let o = 0;
  let i = 0;
  for (const whole = letters - (letters % 4); i < whole; i += 4) {
    const n =
      (DECODE[text.charCodeAt(i)]! << 18) |
      (DECODE[text.charCodeAt(i + 1)]! << 12) |
      (DECODE[text.charCodeAt(i + 2)]! << 6) |
      DECODE[text.charCodeAt(i + 3)]!;
    out[o++] = n >>> 16;
    out[o++] = (n >>> 8) & 255;
    out[o++] = n & 255;
  }
  let n = 0;
  let bits = 0;
  for (; i < letters; i++) {
    n = (n << 6) | DECODE[text.charCodeAt(i)]!;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[o++] = (n >>> bits) & 255;
    }
  }
  return out;
}
