// Standard Base64 with `=` padding for the envelope's salt, IV and ciphertext (up to about
// 6 MiB of bytes on every save and unlock, so the conversion must be fast).
//
//   encodeBase64(new Uint8Array([1, 2, 3]))  → 'AQID'
//   decodeBase64('AQID')                      → Uint8Array [1, 2, 3]
//   decodeBase64('A')                         → undefined
//
// Engines with `Uint8Array.prototype.toBase64` / `Uint8Array.fromBase64` (Chromium, recent
// WebKit) do the work natively; elsewhere a table codec over typed arrays does it in one pass,
// several times faster than a round trip through btoa/atob's binary strings.

interface NativeBase64 {
  toBase64?: (this: Uint8Array) => string;
}
interface NativeBase64Constructor {
  fromBase64?: (text: string) => Uint8Array<ArrayBuffer>;
}

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const PAD = 61; // '='
const ENCODE = Uint8Array.from(ALPHABET, (c) => c.charCodeAt(0));
const DECODE = new Int16Array(128).fill(-1);
for (let i = 0; i < ALPHABET.length; i++) DECODE[ALPHABET.charCodeAt(i)] = i;

const nativeEncode = (Uint8Array.prototype as NativeBase64).toBase64;
const nativeDecode = (Uint8Array as NativeBase64Constructor).fromBase64;
const BASE64_TEXT = /^[A-Za-z0-9+/]*={0,2}$/;

// Base64 letters are ASCII, so the encoded bytes read back as text unchanged.
const ascii = new TextDecoder();

export function encodeBase64(bytes: Uint8Array): string {
  return nativeEncode ? nativeEncode.call(bytes) : encodeWithTable(bytes);
}

// The bytes, or undefined when the text is not Base64. The core's envelope check accepts only
// text this decodes (the standard alphabet with at most two `=`).
export function decodeBase64(text: string): Uint8Array<ArrayBuffer> | undefined {
  if (!BASE64_TEXT.test(text) || !canonicalLength(text)) return undefined;
  return nativeDecode ? nativeDecode(text) : decodeWithTable(text);
}

// atob's rule: after removing the padding, a length of 1 modulo 4 is not Base64, and padding
// may only complete the last group.
function canonicalLength(text: string): boolean {
  const padding = text.endsWith('==') ? 2 : text.endsWith('=') ? 1 : 0;
  const letters = text.length - padding;
  if (letters % 4 === 1) return false;
  return padding === 0 || text.length % 4 === 0;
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
  const padding = text.endsWith('==') ? 2 : text.endsWith('=') ? 1 : 0;
  const letters = text.length - padding;
  const out = new Uint8Array(Math.floor((letters * 3) / 4));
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
