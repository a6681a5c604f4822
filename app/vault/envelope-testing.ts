// Envelope texts that the page reads in its stored form and texts that only look like it, for
// tests that compare the page's reading of an envelope with the core's reading of its text (in
// Node and in the browser, whose Base64 decoders differ).
//
//   for (const { name, text, kind } of envelopeCases()) expect(page(text, kind)).toBe(core(text, kind));

export interface EnvelopeCase {
  name: string;
  text: string;
  kind: string;
  // The text has the stored form, which the page reads without handing it to the core.
  stored: boolean;
}

const KIND = 'calendar';
const SALT = 'MDEyMzQ1Njc4OWFiY2RlZg=='; // 16 bytes
const IV = 'dHdlbHZlIGJ5dGVz'; // 12 bytes
const MAX_CHARACTERS = 8388608;

// Base64 of `n` bytes.
function base64Of(n: number): string {
  const bytes = Uint8Array.from({ length: n }, (_, i) => (i * 151 + 7) & 255);
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

// The text exactly as a page stores it.
function stored(
  members: { salt?: string; iv?: string; ciphertext?: string; kind?: string } = {},
): string {
  const { salt = SALT, iv = IV, ciphertext = base64Of(40), kind = KIND } = members;
  return `{"version":1,"app":${JSON.stringify(kind)},"kdf":"PBKDF2-SHA256","iterations":600000,"salt":"${salt}","iv":"${iv}","ciphertext":"${ciphertext}"}`;
}

// A stored envelope of exactly `characters` characters.
function storedOfLength(characters: number): string {
  const base = stored({ ciphertext: '' });
  return stored({ ciphertext: 'A'.repeat(characters - base.length) });
}

export function envelopeCases(): EnvelopeCase[] {
  const valid = stored();
  // No padding of its own, so the changes below decide.
  const ciphertext = base64Of(42);
  const storedForm: [string, string][] = [
    ['stored', valid],
    ['ciphertext without padding', stored({ ciphertext: base64Of(42) })],
    ['ciphertext padding left off', stored({ ciphertext: base64Of(41).replace(/=+$/, '') })],
    ['ciphertext of its tag alone', stored({ ciphertext: base64Of(16) })],
    ['at 8 MiB', storedOfLength(MAX_CHARACTERS)],
    ['over 8 MiB', storedOfLength(MAX_CHARACTERS + 1)],
    ['ciphertext shorter than its tag', stored({ ciphertext: base64Of(15) })],
    ['empty ciphertext', stored({ ciphertext: '' })],
    ['short salt', stored({ salt: base64Of(15) })],
    ['long IV', stored({ iv: base64Of(13) })],
  ];
  // Texts the page hands to the core whole: it words their refusals.
  const other: [string, string][] = [
    ['salt padded in the middle', stored({ salt: 'AAAA=AAAAAAAAAAAAAAAAA==' })],
    ['ciphertext of a length no Base64 has', stored({ ciphertext: 'A'.repeat(25) })],
    ['ciphertext with three padding signs', stored({ ciphertext: `${ciphertext}===` })],
    ['ciphertext padded in the middle', stored({ ciphertext: `AAAA=AAA${ciphertext}` })],
    ['padding on a group of one', stored({ ciphertext: `${ciphertext}A===` })],
    [
      'whitespace in the ciphertext',
      stored({ ciphertext: `${ciphertext.slice(0, 8)} ${ciphertext.slice(8)}` }),
    ],
    ['an escaped newline in the ciphertext', stored({ ciphertext: `${ciphertext}\\n` })],
    ['the URL alphabet', stored({ ciphertext: ciphertext.replace(/.{4}$/, '-_-_') })],
    ['a letter outside ASCII', stored({ ciphertext: `${ciphertext.slice(0, -4)}AAé=` })],
    ['another kind', stored({ kind: 'notes' })],
    [
      'an escaped letter in the ciphertext',
      valid.replace('"ciphertext":"', '"ciphertext":"\\u0041AAA'),
    ],
    [
      'an escaped quote ending the salt early',
      valid.replace(`"salt":"${SALT}"`, `"salt":"${SALT}\\"`),
    ],
    [
      'the ciphertext written twice',
      valid.replace('"ciphertext":"', '"ciphertext":"AAAA","ciphertext":"'),
    ],
    [
      'a bad ciphertext written first',
      valid.replace('"ciphertext":"', '"ciphertext":"!","ciphertext":"'),
    ],
    ['an eighth member after the ciphertext', valid.replace(/"}$/, '","note":"x"}')],
    ['an eighth member before it', valid.replace('"ciphertext"', '"note":"x","ciphertext"')],
    ['the ciphertext ends the text early', valid.replace(/"}$/, '"}"}')],
    ['text after the envelope', `${valid}x`],
    ['a space after the envelope', `${valid} `],
    ['spaces between members', valid.replaceAll(',"', ', "')],
    [
      'members in another order',
      valid.replace('{"version":1,"app":"calendar",', '{"app":"calendar","version":1,'),
    ],
    ['iterations written as a fraction', valid.replace('600000', '600000.0')],
    ['iterations 600001', valid.replace('600000', '600001')],
    ['version 2', valid.replace('"version":1', '"version":2')],
    ['no closing brace', valid.slice(0, -1)],
    ['not JSON', '{"version":1'],
    ['an array', '[]'],
    ['empty', ''],
  ];
  return [
    ...storedForm.map(([name, text]) => ({ name, text, kind: KIND, stored: true })),
    ...other.map(([name, text]) => ({ name, text, kind: KIND, stored: false })),
    { name: 'read as another kind', text: valid, kind: 'notes', stored: false },
  ];
}
