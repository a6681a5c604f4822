import { describe, expect, test } from 'vitest';
import { decodeBase64, decodeWithTable, encodeBase64, encodeWithTable } from './base64';

const bytesOf = (text: string) => new TextEncoder().encode(text);

describe('Base64', () => {
  // RFC 4648's vectors cover every padding case.
  test.each([
    ['', ''],
    ['f', 'Zg=='],
    ['fo', 'Zm8='],
    ['foo', 'Zm9v'],
    ['foob', 'Zm9vYg=='],
    ['fooba', 'Zm9vYmE='],
    ['foobar', 'Zm9vYmFy'],
  ])('%j ↔ %j', (plain, encoded) => {
    expect(encodeBase64(bytesOf(plain))).toBe(encoded);
    expect(encodeWithTable(bytesOf(plain))).toBe(encoded);
    expect(decodeBase64(encoded)).toEqual(bytesOf(plain));
    expect(decodeWithTable(encoded)).toEqual(bytesOf(plain));
  });

  test('the table codec agrees with the platform on every byte value and length', () => {
    const bytes = new Uint8Array(1000).map((_, i) => (i * 151 + 7) & 255);
    for (let length = 0; length < 40; length++) {
      const part = bytes.subarray(length * 7, length * 7 + length);
      const expected = Buffer.from(part).toString('base64');
      expect(encodeWithTable(part)).toBe(expected);
      expect(decodeWithTable(expected)).toEqual(new Uint8Array(part));
    }
    const all = Uint8Array.from({ length: 256 }, (_, i) => i);
    expect(decodeWithTable(encodeWithTable(all))).toEqual(all);
  });

  // The same texts atob accepts: padding is optional but may only complete the last group.
  test.each([
    ['AQI', [1, 2]],
    ['AQ', [1]],
    ['AQE=', [1, 1]],
  ])('accepts %j', (text, bytes) => {
    expect(decodeBase64(text)).toEqual(new Uint8Array(bytes));
  });

  test.each(['A', 'AQ=', 'A===', 'AQID=', '=', 'AQ==AQ==', 'AQ-_'])('refuses %j', (text) => {
    expect(decodeBase64(text)).toBeUndefined();
    expect(() => atob(text)).toThrow();
  });
});
