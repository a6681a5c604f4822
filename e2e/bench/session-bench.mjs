// The vault session at its limits, in Chromium: load, one operation, the document after it.
//
//   node e2e/bench/session-bench.mjs BENCH_MODULE.js
//
// BENCH_MODULE.js comes from build-bench-module.sh. Floors are JSON.parse and JSON.stringify of
// the same document in the same page; the answer is printed as JSON with the ratios:
//
//   loadRatio               opening the session from the document's bytes (into the module,
//                           checked, the state built) against JSON.parse of its text
//   sealCheckRatio          vault.checkDocument of the bytes against JSON.parse
//   documentAfterEditRatio  one edit prepared in place, as the page seals it (the call run, its
//                           document written, what it changed checked) against JSON.stringify
//   documentOnRequestRatio  the current document written again by session.document and copied
//                           out (…ViewRatio: handed over as a view) against JSON.stringify
import { runInBenchPage } from './bench-page.mjs';

await runInBenchPage('session-bench.mjs', async () => {
  const { module, copyIn, call, callView } = await globalThis.openBenchCore();
  const encoder = new TextEncoder();
  const median = (f, n) => {
    const times = [];
    for (let i = 0; i < n; i++) {
      const t0 = performance.now();
      f(i);
      times.push(performance.now() - t0);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(n / 2)];
  };

  const generated = call('bench.generate', {});
  const targetId = generated.value;
  const documentBytes = generated.bytes;
  const text = new TextDecoder().decode(documentBytes);
  const parsed = JSON.parse(text);
  const runs = 15;
  // Collect first, so one timing does not pay for the garbage the one before it left.
  const time = (f) => {
    globalThis.gc();
    const t0 = performance.now();
    f();
    return performance.now() - t0;
  };
  const middle = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

  // Each floor is timed in the same rounds as what it is compared with, so a busy machine
  // slows both alike. The page holds the unsealed document as bytes, so loading starts from
  // bytes. A vault is opened once per page (locking reloads it), so the previous round's
  // session is closed first, outside the timing.
  const parses = [];
  const loads = [];
  for (let i = 0; i < runs; i++) {
    parses.push(time(() => JSON.parse(text)));
    call('session.close', {});
    loads.push(
      time(() => {
        const opened = call('session.open', {}, documentBytes).value;
        if (opened.error) throw new Error(opened.error);
      }),
    );
  }
  const parseMs = middle(parses);
  const openMs = middle(loads);
  // The check the page runs on the document's bytes before every seal, against the same floor.
  const checkParses = [];
  const checks = [];
  for (let i = 0; i < runs; i++) {
    checkParses.push(time(() => JSON.parse(text)));
    checks.push(
      time(() => {
        const checked = call('vault.checkDocument', { kind: 'calendar' }, documentBytes).value;
        if (checked.version !== 2) throw new Error(JSON.stringify(checked));
      }),
    );
  }
  const checkParseMs = middle(checkParses);
  const sealCheckMs = middle(checks);
  let n = 0;
  const at = '2026-03-14T09:00:00';
  const renameCall = () => {
    n += 1;
    return {
      opId: `tx${n}`,
      op: 'bench.rename',
      args: { id: targetId, title: `Renamed ${n}` },
      at,
      actor: { who: 'kalo', device: 'mac' },
    };
  };
  const prepareMs = median(() => {
    const prepared = call('session.prepare', { call: renameCall() });
    if (!prepared.value.writes) throw new Error(JSON.stringify(prepared.value.outcome));
    call('session.commit', {});
  }, runs);
  const prepareViewMs = median(() => {
    const prepared = callView('session.prepare', { call: renameCall() });
    if (!prepared.value.writes) throw new Error(JSON.stringify(prepared.value.outcome));
    call('session.commit', {});
  }, runs);
  // The document after one edit, as the page takes it to seal: the call prepared in place (run,
  // its document written and what it changed checked), the bytes left where they lie in the
  // module's memory. The commit that adopts it follows outside the timing.
  const prepareInPlace = (call1) => {
    const prepared = call('session.prepare', { call: call1, inPlace: true }).value;
    if (!prepared.writes) throw new Error(JSON.stringify(prepared.outcome));
    return prepared.document;
  };
  const placedText = ({ at, size }) =>
    new TextDecoder().decode(module.HEAPU8.subarray(at, at + size));
  // The current document written again on request (a backup, a storage batch), copied out or as
  // a view: no edit comes before it.
  const stringifies = [];
  const afterEdits = [];
  const onRequests = [];
  const onRequestViews = [];
  for (let i = 0; i < runs; i++) {
    stringifies.push(time(() => JSON.stringify(parsed)));
    const edit = renameCall();
    let placed;
    afterEdits.push(time(() => (placed = prepareInPlace(edit))));
    if (i === 0 && !placedText(placed).includes(`"${edit.args.title}"`)) {
      throw new Error('the prepared document does not hold the edit');
    }
    call('session.commit', {});
    onRequests.push(time(() => call('session.document', {})));
    onRequestViews.push(time(() => callView('session.document', {})));
  }
  const stringifyMs = middle(stringifies);
  const documentAfterEditMs = middle(afterEdits);
  const documentOnRequestMs = middle(onRequests);
  const documentOnRequestViewMs = middle(onRequestViews);
  // Sealing takes the prepared bytes where they lie: WebCrypto's encrypt copies its input when
  // called. The encryption itself costs the same whatever produced the bytes (a page-side floor
  // would also need TextEncoder on the stringified text first), so it is reported beside the
  // ratio.
  const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, [
    'encrypt',
    'decrypt',
  ]);
  const iv = new Uint8Array(12);
  const pending = [];
  const documentAfterEditThenEncryptMs = median(() => {
    const { at, size } = prepareInPlace(renameCall());
    pending.push(
      crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, module.HEAPU8.subarray(at, at + size)),
    );
    call('session.commit', {});
  }, runs);
  const encryptAloneMs = median(() => {
    pending.push(crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, documentBytes));
  }, runs);
  const sealed = await Promise.all(pending);
  const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv }, key, sealed[runs - 1]);
  if (
    new TextDecoder().decode(plain) !== new TextDecoder().decode(call('session.document', {}).bytes)
  ) {
    throw new Error('the sealed bytes are not the document');
  }
  const documentOnRequestCallOnlyMs = median(() => {
    const namePointer = copyIn('session.document');
    const argsPointer = copyIn('{}');
    module._vemo_free_result(module._vemo_call(namePointer, argsPointer));
    module._free(namePointer);
    module._free(argsPointer);
    module._vemo_bytes_clear();
  }, runs);
  const inside = call('bench.measure', {}, documentBytes).value;
  // The alternative the byte channel replaces: the document escaped into the JSON arguments.
  const escapedMs = median(() => JSON.stringify({ document: text }), runs);
  return {
    documentBytes: documentBytes.length,
    records: parsed.recs.length,
    parseMs,
    stringifyMs,
    loadMs: openMs,
    loadRatio: openMs / parseMs,
    sealCheckMs,
    sealCheckRatio: sealCheckMs / checkParseMs,
    insideParseMs: inside.parseMs,
    insideCheckMs: inside.checkMs,
    insideCheckWholeMs: inside.checkWholeMs,
    insideOpenMs: inside.openMs,
    execOnlyMs: inside.execMs,
    serialiseInsideMs: inside.serialiseMs,
    prepareAndCommitMs: prepareMs,
    prepareViewAndCommitMs: prepareViewMs,
    documentAfterEditMs,
    documentAfterEditRatio: documentAfterEditMs / stringifyMs,
    documentAfterEditThenEncryptMs,
    documentOnRequestMs,
    documentOnRequestRatio: documentOnRequestMs / stringifyMs,
    documentOnRequestViewMs,
    documentOnRequestViewRatio: documentOnRequestViewMs / stringifyMs,
    documentOnRequestCallOnlyMs,
    encryptAloneMs,
    copyOutMs: median(() => module.HEAPU8.slice(0, documentBytes.length), runs),
    copyOutSetMs: median(
      () =>
        new Uint8Array(documentBytes.length).set(module.HEAPU8.subarray(0, documentBytes.length)),
      runs,
    ),
    escapingTheDocumentMs: escapedMs,
    encodeMs: median(() => encoder.encode(text), 3),
  };
});
