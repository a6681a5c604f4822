// The product's own timings on the 20000-record bench vault, the same script in WebKitGTK (the
// host benchmark, evaluated by page_driver) and in Chromium (e2e/browser/product-bench.test.ts):
// unlock to the workspace's first paint against key derivation alone, one rename from Enter to
// the plan drawing the saved name against stringify + AES-GCM + one IndexedDB put of a document
// as large, the first event search of a new state, and a change of week. Every time runs to
// the frame after the result is in the document.
'use strict';

window.productBench = (() => {
  const { frame, until } = window.pageWait;

  // Runs `start`, then resolves with the milliseconds until the frame after `done()` holds.
  function timeTo(start, done) {
    return new Promise((resolve, reject) => {
      const begun = performance.now();
      let frames = 0;
      const poll = () => {
        if (done()) requestAnimationFrame(() => resolve(performance.now() - begun));
        else if (++frames > 3000) reject(new Error(`not done after 3000 frames: ${done}`));
        else requestAnimationFrame(poll);
      };
      start();
      requestAnimationFrame(poll);
    });
  }

  function setValue(input, value) {
    input.value = value;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }

  const workspaceShown = () =>
    document.querySelector('#workspace-sidebar li') &&
    document.querySelector('nav[aria-label="Calendar navigation"]');

  async function unlock(passphrase) {
    const field = await until(() => document.querySelector('input[type="password"]'), 'the passphrase field');
    setValue(field, passphrase);
    await frame();
    const button = [...document.querySelectorAll('button')].find((b) =>
      b.textContent.includes('Unlock your space'),
    );
    return timeTo(() => button.click(), workspaceShown);
  }

  // The key derivation an unlock runs: PBKDF2-SHA256, 600000 iterations, to an AES-GCM key.
  async function derivation(passphrase) {
    const begun = performance.now();
    const material = await crypto.subtle.importKey(
      'raw', new TextEncoder().encode(passphrase), 'PBKDF2', false, ['deriveKey']);
    await crypto.subtle.deriveKey(
      { name: 'PBKDF2', hash: 'SHA-256', salt: crypto.getRandomValues(new Uint8Array(16)), iterations: 600000 },
      material, { name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
    return performance.now() - begun;
  }

  async function week(hash, label) {
    return timeTo(
      () => (location.hash = hash),
      () => document.querySelector('[aria-current="page"]')?.textContent?.includes(label),
    );
  }

  // Renames the event `id` (a local part, e.g. b000544) through its sheet's title editor: from
  // Enter to the plan's block carrying the new name (the page applies a change once saved).
  async function rename(weekHash, id, title) {
    location.hash = `${weekHash}?sheet=event/${id}`;
    (await until(() => document.querySelector('[data-sheet-frame] button[aria-label^="Title: "]'), 'the title editor')).click();
    const input = await until(() => document.querySelector('[data-sheet-frame] input:focus'), 'the title field');
    setValue(input, title);
    await frame();
    const block = () => document.querySelector(`[data-event-id="item:${id}"]`);
    const ms = await timeTo(
      () => input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true })),
      () => block()?.getAttribute('aria-label')?.startsWith(`${title},`),
    );
    location.hash = weekHash;
    await frame();
    return ms;
  }

  // The floor of a save: a document of `bytes` as JSON (records shaped like the vault's),
  // stringified, sealed with AES-GCM and put into a database of its own in one transaction.
  async function saveFloor(bytes) {
    const records = [];
    for (let i = 0, size = 0; size < bytes; i++) {
      const record = { id: `item:f${i}`, type: 'item', title: `Entry ${i}`, slug: `f${i}`, created: '2026-01-01T00:00:00.000Z', updated: '2026-01-01T00:00:00.000Z', task: { status: 'todo', done: null } };
      size += JSON.stringify(record).length + 1;
      records.push(record);
    }
    const vault = { version: 2, records };
    const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt']);
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('product-bench-floor', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('floor');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const begun = performance.now();
    const text = JSON.stringify(vault);
    const sealed = await crypto.subtle.encrypt(
      { name: 'AES-GCM', iv: crypto.getRandomValues(new Uint8Array(12)) }, key, new TextEncoder().encode(text));
    await new Promise((resolve, reject) => {
      const tx = db.transaction('floor', 'readwrite');
      tx.objectStore('floor').put(sealed, 'current');
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
    const ms = performance.now() - begun;
    db.close();
    return ms;
  }

  // The first search of the state shown: typing `text` at once into the plan's search field,
  // to the results listing `expect`; the field is cleared after.
  async function search(text, expect) {
    const field = await until(() => document.querySelector('input[aria-label="Search events"]'), 'the search field');
    const ms = await timeTo(
      () => setValue(field, text),
      () => document.querySelector('section[aria-label="Search results"]')?.textContent?.includes(expect),
    );
    setValue(field, '');
    await frame();
    return ms;
  }

  // What the engine's own primitives cost on a vault-sized payload, to tell the engine's floor
  // from the page's work: Base64 decoding 6.7 M characters (through atob and through
  // Uint8Array.fromBase64 where the engine has it), AES-GCM decryption, UTF-8 decoding and
  // JSON.parse of a 7 MB document.
  async function primitives() {
    const bytes = new Uint8Array(5 * 1024 * 1024);
    for (let i = 0; i < bytes.length; i += 65536) crypto.getRandomValues(bytes.subarray(i, i + 65536));
    let binary = '';
    for (let i = 0; i < bytes.length; i += 32768) binary += String.fromCharCode(...bytes.subarray(i, i + 32768));
    const base64 = btoa(binary);
    const json = JSON.stringify(Array.from({ length: 20000 }, (_, i) => ({ id: `item:b${i}`, title: `Entry ${i}`, slug: `b${i}`, created: '2026-01-01T00:00:00.000Z', updated: '2026-01-01T00:00:00.000Z', time: { start: '2026-01-01T08:00:00', end: '2026-01-01T08:30:00', allDay: false, source: 'atrium', calendar: 'Personal' }, note: 'x'.repeat(90) })));
    const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const utf8 = new TextEncoder().encode(json);
    const sealed = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, utf8);
    const timed = async (work) => {
      const begun = performance.now();
      await work();
      return performance.now() - begun;
    };
    return {
      atob: await timed(() => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))),
      fromBase64: typeof Uint8Array.fromBase64 === 'function' ? await timed(() => Uint8Array.fromBase64(base64)) : null,
      decrypt: await timed(() => crypto.subtle.decrypt({ name: 'AES-GCM', iv }, key, sealed)),
      utf8Decode: await timed(() => new TextDecoder().decode(utf8)),
      jsonParse: await timed(() => JSON.parse(json)),
      jsonBytes: json.length,
    };
  }

  // One unlock with the engine's primitives wrapped, to see how much of it they take: the
  // milliseconds inside each (sums; asynchronous ones to their settling), and the whole.
  async function traceUnlock(passphrase) {
    const spent = {};
    const add = (name, ms) => (spent[name] = (spent[name] ?? 0) + ms);
    const undo = [];
    const wrap = (owner, name, label, isAsync) => {
      const original = owner[name];
      if (typeof original !== 'function') return;
      owner[name] = function (...args) {
        const begun = performance.now();
        const out = original.apply(this, args);
        if (isAsync && out && typeof out.then === 'function') {
          return out.then((value) => (add(label, performance.now() - begun), value));
        }
        add(label, performance.now() - begun);
        return out;
      };
      undo.push(() => (owner[name] = original));
    };
    for (const name of ['importKey', 'deriveKey', 'deriveBits', 'decrypt', 'encrypt', 'digest']) {
      wrap(crypto.subtle, name, `subtle.${name}`, true);
    }
    wrap(JSON, 'parse', 'JSON.parse');
    wrap(JSON, 'stringify', 'JSON.stringify');
    wrap(window, 'atob', 'atob');
    wrap(Uint8Array, 'fromBase64', 'Uint8Array.fromBase64');
    wrap(TextDecoder.prototype, 'decode', 'TextDecoder.decode');
    wrap(TextEncoder.prototype, 'encode', 'TextEncoder.encode');
    const originalGet = IDBObjectStore.prototype.get;
    IDBObjectStore.prototype.get = function (...args) {
      const begun = performance.now();
      const request = originalGet.apply(this, args);
      request.addEventListener('success', () => add('indexedDB.get', performance.now() - begun));
      return request;
    };
    undo.push(() => (IDBObjectStore.prototype.get = originalGet));
    try {
      const whole = await unlock(passphrase);
      return { whole, ...spent };
    } finally {
      for (const restore of undo) restore();
    }
  }

  return { unlock, derivation, week, rename, saveFloor, search, primitives, traceUnlock, workspaceShown };
})();
