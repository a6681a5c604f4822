// Standard Base64 with `=` padding for the envelope's salt, IV and ciphertext (up to about
// 6 MiB of bytes, so the conversion goes through the platform's btoa/atob in chunks).
//
//   encodeBase64(new Uint8Array([1, 2, 3]))  → 'AQID'
//   decodeBase64('AQID')                      → Uint8Array [1, 2, 3]
//   decodeBase64('A')                         → undefined

// Small enough for String.fromCharCode's argument list, and a multiple of 3 so the chunks'
// Base64 joins without padding in between.
const CHUNK = 0x8000 - (0x8000 % 3);

export function encodeBase64(bytes: Uint8Array): string {
  const parts: string[] = [];
  for (let start = 0; start < bytes.length; start += CHUNK) {
    parts.push(btoa(String.fromCharCode(...bytes.subarray(start, start + CHUNK))));
  }
  return parts.join('');
}

// The bytes, or undefined when the text is not Base64. The core's envelope check accepts only
// text this decodes (the standard alphabet with at most two `=`).
export function decodeBase64(text: string): Uint8Array<ArrayBuffer> | undefined {
  if (!/^[A-Za-z0-9+/]*={0,2}$/.test(text)) return undefined;
  let binary: string;
  try {
    binary = atob(text);
  } catch {
    return undefined;
  }
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
