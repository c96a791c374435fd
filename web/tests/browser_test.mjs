// The page in Debian's headless Chromium, opened from disk: each question in
// the fragment gets its answer at once, typing and links answer too, a bad
// question gets a clear message, and the page makes no request at all.
//
// usage: node browser_test.mjs build/web/index.html build/wasm/web/vantle-web-core.wasm
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {launch, pageRequestsInNetLog} from './chromium.mjs';
import {firstAnswer, ready, snapshot} from './page.mjs';

if (!existsSync(process.argv[2] || '')) {
  console.log(`no page at ${process.argv[2]}: build it first (./scripts/web)`);
  process.exit(1);
}
const page = pathToFileURL(resolve(process.argv[2])).href;
const scratch = mkdtempSync(join(tmpdir(), 'vantle-web-test-'));
let failures = 0;

async function check(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (error) {
    failures++;
    console.log(`FAIL ${name}\n     ${String(error.stack || error).replace(/\n/g, '\n     ')}`);
  }
}

// Opens the page with `fragment` in a new tab and gives what it shows once it
// has answered.
async function open(browser, fragment) {
  const tab = await browser.open(page + fragment);
  const answeredAt = await tab.evaluate(firstAnswer());
  const shown = await tab.evaluate(snapshot);
  return {tab, answeredAt, shown};
}

// Each question, and what the reader must see for it.
const cases = [
  {
    name: 'a Win32 code: name, text and mapped condition',
    fragment: '#5',
    expect(shown) {
      assert.equal(shown.entries.length, 1);
      const facts = shown.entries[0].facts;
      assert.equal(shown.entries[0].title, '5');
      assert.equal(facts.Name, 'ERROR_ACCESS_DENIED');
      assert.match(facts.Value, /^5 \(0x00000005\)$/);
      assert.match(facts.Text, /\S/);
      assert.match(facts.Condition, /^generic 13 EACCES \(permission_denied\)/);
    },
  },
  {
    name: 'an HRESULT of facility 7: the Windows code inside it',
    fragment: '#0x80070005',
    expect(shown) {
      const facts = shown.entries[0].facts;
      assert.equal(facts.HRESULT, '0x80070005');
      assert.equal(facts.Name, 'ERROR_ACCESS_DENIED');
      assert.match(facts.Condition, /EACCES/);
    },
  },
  {
    name: 'an HRESULT of facility 7: both readings, each with its names and text',
    fragment: '#0x80070005',
    expect(shown) {
      const [hresult, win32] = shown.entries[0].readings;
      assert.equal(hresult.title, 'HRESULT 0x80070005');
      // Every header's name of the value, each with its family.
      assert.match(hresult.facts.Names, /^E_ACCESSDENIED, .*COR_E_UNAUTHORIZEDACCESS/);
      assert.match(hresult.facts.Family,
          /^Windows, in winerror\.h: E_ACCESSDENIED; \.NET runtime, in corerror\.h: COR_E_UNAUTHORIZEDACCESS/);
      assert.equal(hresult.facts.Severity, 'failure');
      assert.equal(hresult.facts['Facility name'], 'FACILITY_WIN32');
      assert.equal(hresult.facts['Win32 code inside'], '5');
      assert.equal(win32.title, 'Win32 or Winsock code 0x00000005 (5)');
      assert.equal(win32.facts.Names, 'ERROR_ACCESS_DENIED');
      assert.match(win32.facts.Condition, /^generic 13 EACCES \(permission_denied\)/);
      assert.equal(win32.facts.Text, hresult.facts.Text);
      assert.ok(shown.links.includes('#5'));
    },
  },
  {
    name: 'an NTSTATUS: decoded, with its name and text',
    fragment: '#0xC0000005',
    expect(shown) {
      const reading = shown.entries[0].readings[0];
      assert.equal(reading.title, 'NTSTATUS 0xC0000005');
      assert.equal(reading.facts.Names, 'STATUS_ACCESS_VIOLATION');
      assert.equal(reading.facts.Severity, 'error');
      assert.equal(reading.facts['Code field'], '5');
      assert.match(reading.facts.Text, /\S/);
    },
  },
  {
    name: 'an NTSTATUS: the status first, the library\'s view below it and labelled',
    fragment: '#0xC0000005',
    expect(shown) {
      const entry = shown.entries[0];
      assert.equal(entry.readings.length, 1);
      const [best] = entry.readings;
      assert.equal(best.title, 'NTSTATUS 0xC0000005');
      assert.notEqual(best.facts.Text, 'Unknown error');
      assert.ok(best.fieldsInDetails, 'the bit fields are in a details element');
      assert.equal(entry.facts.Text, 'Unknown error');
      assert.equal(entry.facts.HRESULT, undefined);
      assert.match(shown.text, /get_system_category\(\) says of -1073741819/);
      assert.ok(shown.text.indexOf('STATUS_ACCESS_VIOLATION') <
          shown.text.indexOf('Unknown error'));
    },
  },
  {
    name: 'a bug check: read as one where labelled, without the library\'s view',
    fragment: '#STOP%3A%200x0000007E',
    expect(shown) {
      const entry = shown.entries[0];
      assert.equal(entry.readings.length, 1);
      assert.equal(entry.readings[0].title, 'Bug check code 0x0000007E');
      assert.equal(entry.readings[0].facts.Names, 'SYSTEM_THREAD_EXCEPTION_NOT_HANDLED');
      assert.equal(entry.readings[0].facts.Family, 'bug checks, in bugcodes.h');
      assert.doesNotMatch(shown.text, /get_system_category/);
    },
  },
  {
    name: 'a well-known code outside the headers: its text and where it is documented',
    fragment: '#0x800F081F',
    expect(shown) {
      const [best] = shown.entries[0].readings;
      assert.equal(best.facts.Names, 'CBS_E_SOURCE_MISSING');
      assert.match(best.facts['Documented at'], /^https:\/\/learn\.microsoft\.com\//);
      assert.ok(shown.links.some((link) => link.startsWith('https://learn.microsoft.com/')));
      assert.match(best.facts.Text, /\S/);
    },
  },
  {
    name: 'a line of a log: the code in it, with the line',
    fragment: '#Exception%20code%3A%200xc0000005',
    expect(shown) {
      assert.equal(shown.entries[0].title, '0xc0000005');
      assert.equal(shown.entries[0].readings[0].facts.Names, 'STATUS_ACCESS_VIOLATION');
      assert.match(shown.text, /In \u201cException code: 0xc0000005\u201d/);
    },
  },
  {
    name: 'non-ASCII input: echoed as typed',
    fragment: '#123%C3%A9',
    expect(shown) {
      assert.deepEqual(shown.alerts, ['Cannot look up \u201c123\u00e9\u201d: not a decimal number.']);
    },
  },
  {
    name: 'an HRESULT by its name, in any case',
    fragment: '#e_fail',
    expect(shown) {
      const reading = shown.entries[0].readings[0];
      assert.equal(reading.title, 'HRESULT 0x80004005');
      assert.match(reading.facts.Names, /^E_FAIL(, |$)/);
      assert.equal(reading.facts['Facility name'], 'FACILITY_NULL');
    },
  },
  {
    name: 'a network-management code: its reading beside the Win32 one',
    fragment: '#2221',
    expect(shown) {
      const titles = shown.entries[0].readings.map((reading) => reading.title);
      assert.ok(titles.includes('Network management code 0x000008AD'), titles.join(', '));
      const netmsg = shown.entries[0].readings[titles.indexOf('Network management code 0x000008AD')];
      assert.equal(netmsg.facts.Names, 'NERR_UserNotFound');
    },
  },
  {
    name: 'words: the codes whose names or texts hold them, as links',
    fragment: '#access%20denied',
    expect(shown) {
      assert.equal(shown.box, 'access denied');
      assert.match(shown.status, /^\d+ codes match\.$/);
      assert.equal(Number(shown.status.split(' ')[0]), shown.hits.length);
      const byCode = Object.fromEntries(shown.hits.map((cells) => [cells[0], cells]));
      assert.deepEqual(byCode['0x00000005'].slice(1, 3), ['Win32', 'ERROR_ACCESS_DENIED']);
      assert.deepEqual(byCode['0xC0000022'].slice(1, 3), ['NTSTATUS', 'STATUS_ACCESS_DENIED']);
      assert.ok(shown.links.includes('#0xC0000022'));
    },
  },
  {
    name: 'words that nothing holds: says so',
    fragment: '#xyzzy%20plugh',
    expect(shown) {
      assert.equal(shown.status, 'No code has all these words in its name or text.');
      assert.deepEqual(shown.hits, []);
    },
  },
  {
    name: 'a Winsock code by its name',
    fragment: '#WSAECONNRESET',
    expect(shown) {
      const facts = shown.entries[0].facts;
      assert.match(facts.Value, /^10054 /);
      assert.match(facts.Condition, /ECONNRESET \(connection_reset\)/);
    },
  },
  {
    name: 'a generic condition: the Windows codes that map onto it, as links',
    fragment: '#EACCES',
    expect(shown) {
      const facts = shown.entries[0].facts;
      assert.equal(facts.Category, 'generic');
      assert.equal(facts.Enumerator, 'permission_denied');
      const row = shown.rows.find((cells) => cells[0] === '5');
      assert.ok(row, 'code 5 is among the codes');
      assert.equal(row[1], 'ERROR_ACCESS_DENIED');
      assert.ok(shown.links.includes('#5'));
    },
  },
  {
    name: 'two numbers in the fragment, encoded: two answers',
    fragment: '#5%2087',
    expect(shown) {
      assert.equal(shown.box, '5 87');
      assert.deepEqual(shown.entries.map((entry) => entry.title), ['5', '87']);
      assert.equal(shown.entries[1].facts.Name, 'ERROR_INVALID_PARAMETER');
    },
  },
  {
    name: 'a NUL in the fragment: a space between words, not the end of the question',
    fragment: '#5%0087',
    expect(shown) {
      assert.deepEqual(shown.entries.map((entry) => entry.title), ['5', '87']);
    },
  },
  {
    name: 'a no-break space after the code, as copied from a web page: the code',
    fragment: '#0x80070005%C2%A0',
    expect(shown) {
      assert.deepEqual(shown.alerts, []);
      assert.equal(shown.entries[0].facts.Name, 'ERROR_ACCESS_DENIED');
    },
  },
  {
    name: 'a line break in the fragment: a space in the box, two answers',
    fragment: '#5%0A87',
    expect(shown) {
      assert.equal(shown.box, '5 87');
      assert.deepEqual(shown.entries.map((entry) => entry.title), ['5', '87']);
    },
  },
  {
    name: 'a bad number: a clear message, nothing else',
    fragment: '#0x12g',
    expect(shown) {
      assert.deepEqual(shown.alerts,
          ['Cannot look up \u201c0x12g\u201d: not a hexadecimal number.']);
      assert.equal(shown.entries.length, 0);
      assert.equal(shown.status, 'Not understood.');
    },
  },
  {
    name: 'markup in the question: shown as text, never made into elements',
    fragment: '#0x%3Cimg%2Fsrc%3Dx%2Fonerror%3Dalert(1)%3E',
    expect(shown) {
      assert.equal(shown.box, '0x<img/src=x/onerror=alert(1)>');
      assert.deepEqual(shown.alerts,
          ['Cannot look up \u201c0x<img/src=x/onerror=alert(1)>\u201d: not a hexadecimal number.']);
    },
  },
  {
    name: 'a word too short to search for: a hint, not an alarm',
    fragment: '#e',
    expect(shown) {
      assert.deepEqual(shown.alerts, []);
      assert.match(shown.text, /a search takes 3 characters or more\.$/);
      assert.equal(shown.entries.length, 0);
    },
  },
  {
    name: 'a number out of range, and a fragment that is no valid encoding',
    fragment: '#0x100000000%E0%A4%A',
    expect(shown) {
      assert.equal(shown.box, '0x100000000%E0%A4%A');
      assert.equal(shown.alerts.length, 1);
      assert.match(shown.alerts[0], /^Cannot look up \u201c0x100000000%E0%A4%A\u201d: /);
    },
  },
];

// First: the request check itself sees the requests of a page that makes
// some, in the protocol's record and in Chromium's net log.
await check('the request check sees a page that fetches', async () => {
  const control = join(scratch, 'control.html');
  writeFileSync(control, '<!doctype html><img src="http://127.0.0.1:9/image.png">' +
      '<script>fetch("http://127.0.0.1:9/data").catch(() => {});</script>');
  const netLog = join(scratch, 'control-net.json');
  const browser = await launch({netLog});
  const tab = await browser.open(pathToFileURL(control).href);
  await new Promise((done) => setTimeout(done, 300));
  const seen = tab.requests.map((request) => request.url);
  await browser.close();
  assert.ok(seen.includes('http://127.0.0.1:9/data'), `protocol saw ${seen}`);
  assert.ok(seen.includes('http://127.0.0.1:9/image.png'), `protocol saw ${seen}`);
  const logged = pageRequestsInNetLog(netLog);
  assert.ok(logged.includes('http://127.0.0.1:9/data'), `net log saw ${logged}`);
});

const netLog = join(scratch, 'page-net.json');
const browser = await launch({netLog});
const tabs = [];

for (const testCase of cases) {
  await check(`${testCase.fragment}: ${testCase.name}`, async () => {
    const {tab, answeredAt, shown} = await open(browser, testCase.fragment);
    tabs.push(tab);
    assert.notEqual(answeredAt, null, `no answer: ${shown.status}`);
    assert.equal(shown.hash, testCase.fragment);
    testCase.expect(shown);
    assert.deepEqual(tab.problems, []);
  });
}

await check('the module the page decodes is the module built, byte for byte', async () => {
  const built = readFileSync(process.argv[3]);
  const expected = {size: built.length, hash: createHash('sha256').update(built).digest('hex')};
  // With the browser's own base64 decoder, and with atob where it has none.
  for (const before of [undefined, 'delete Uint8Array.fromBase64']) {
    const tab = await browser.open(page + '#5', {before});
    const answeredAt = await tab.evaluate(firstAnswer());
    const digest = await tab.evaluate(`(async () => {
      const bytes = await vantle_module_bytes(document.getElementById('core-wasm'));
      const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      const hex = [...hash].map((b) => b.toString(16).padStart(2, '0')).join('');
      return {size: bytes.length, hash: hex};
    })()`);
    const decoder = await tab.evaluate('typeof Uint8Array.fromBase64');
    await tab.close();
    assert.equal(decoder, before ? 'undefined' : 'function', 'the decoder asked for');
    assert.notEqual(answeredAt, null, String(before));
    assert.deepEqual(digest, expected, String(before));
    assert.deepEqual(tab.problems, [], String(before));
  }
});

// The page's copy with another text in its module's data block (which the
// policy's hashes do not cover: it runs nothing).
function pageWithModuleText(replace) {
  const html = readFileSync(process.argv[2], 'utf8');
  const block = /(<script type="application\/octet-stream" id="core-wasm">)([^<]*)(<\/script>)/;
  const found = html.match(block);
  assert.ok(found, 'the page has its module\'s data block');
  assert.match(found[2], /^[A-Za-z0-9+/]+={0,2}$/, 'the module is base64');
  return html.replace(block, (all, open, text, close) => open + replace(text) + close);
}

await check('a damaged module: the page says so and starts nothing', async () => {
  // A change the base64 decoder cannot see (one character for another),
  // the compressed data cut short, and text that is no base64.
  const damages = {
    'one character changed': (text) => {
      const at = text.length >> 1;
      return text.slice(0, at) + (text[at] === 'A' ? 'B' : 'A') + text.slice(at + 1);
    },
    'cut short': (text) => text.slice(0, (text.length >> 1) & ~3),
    'no base64': (text) => '*' + text.slice(1),
  };
  for (const [name, damage] of Object.entries(damages)) {
    const file = join(scratch, 'damaged.html');
    writeFileSync(file, pageWithModuleText(damage));
    const tab = await browser.open(pathToFileURL(file).href + '#5');
    const answeredAt = await tab.evaluate(firstAnswer());
    const shown = await tab.evaluate(snapshot);
    await tab.close();
    assert.equal(answeredAt, null, name);
    assert.match(shown.status, /^The lookup could not start: its module is damaged \(.+\)\.$/,
        name);
    assert.equal(shown.text, '', name);
    assert.deepEqual(tab.problems, [], name);
  }
});

await check('a browser without DecompressionStream: the page says what it needs', async () => {
  const tab = await browser.open(page + '#5', {before: 'delete window.DecompressionStream'});
  const answeredAt = await tab.evaluate(firstAnswer());
  const shown = await tab.evaluate(snapshot);
  await tab.close();
  assert.equal(answeredAt, null);
  assert.equal(shown.status,
      'This browser cannot run the lookup: it needs WebAssembly and DecompressionStream.');
  assert.deepEqual(tab.problems, []);
});

await check('every key of every reading is shown, known or not', async () => {
  // The core's own answers, from its script beside the module.
  const wasm = process.argv[3];
  const core = await createRequire(import.meta.url)(resolve(wasm.replace(/\.wasm$/, '.js')))(
      {wasmBinary: readFileSync(wasm)});
  const answer = core.cwrap('vantle_web_answer', 'string', ['string']);
  for (const question of ['0x80070005', '0xC0000005', '0xD0000022', 'E_FAIL', '2221']) {
    const json = JSON.parse(answer(question));
    const {tab, shown} = await open(browser, '#' + question);
    tabs.push(tab);
    assert.equal(shown.entries[0].readings.length, json.readings.length, question);
    json.readings.forEach((reading, i) => {
      // The heading holds the kind, the code and its hexadecimal form; a
      // Win32 translation that is not there is told by its note alone; the
      // page of a well-known code is shown where there is one, families
      // where there are names.
      const keys = Object.keys(reading).filter((key) => !['kind', 'hex', 'code'].includes(key) &&
          !(key === 'win32' && reading.win32 === null && 'win32_note' in reading) &&
          !(key === 'source' && reading.source === null) &&
          !(key === 'families' && reading.families.length === 0));
      const facts = shown.entries[0].readings[i].facts;
      assert.equal(Object.keys(facts).length, keys.length,
          `${question}, ${reading.kind}: ${keys.join(' ')} as ${Object.keys(facts).join(', ')}`);
      for (const [label, value] of Object.entries(facts)) {
        assert.notEqual(value, '', `${question}, ${reading.kind}: ${label} is empty`);
      }
    });
  }
});

await check('at a phone\'s width, no answer is wider than the screen', async () => {
  for (const fragment of ['#0x80070005', '#EACCES', '#access%20denied', '#0xC0000005',
    '#ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY',
    '#0x' + '8'.repeat(60)]) {
    const {tab} = await open(browser, fragment);
    tabs.push(tab);
    await tab.send('Emulation.setDeviceMetricsOverride',
        {width: 390, height: 844, deviceScaleFactor: 1, mobile: true});
    const [scrollWidth, clientWidth] = await tab.evaluate(`new Promise((resolve) =>
        requestAnimationFrame(() => resolve([document.documentElement.scrollWidth,
          document.documentElement.clientWidth])))`);
    assert.equal(clientWidth, 390, fragment);
    assert.ok(scrollWidth <= clientWidth, `${fragment}: ${scrollWidth} px wide`);
  }
});

await check('names break at underscores only', async () => {
  const {tab} = await open(browser, '#0x80070005');
  tabs.push(tab);
  const names = await tab.evaluate(`[...document.querySelectorAll('#answer .ident')].map(
      (node) => ({text: node.textContent, wrap: getComputedStyle(node).overflowWrap,
        breaks: node.querySelectorAll('wbr').length}))`);
  assert.ok(names.some((name) => name.text === 'FACILITY_WIN32'), JSON.stringify(names));
  for (const name of names) {
    assert.equal(name.wrap, 'normal', name.text);
    assert.equal(name.breaks, name.text.split('_').length - 1, name.text);
  }
});

await check('no fragment: no answer, the box waits', async () => {
  const tab = await browser.open(page);
  tabs.push(tab);
  await tab.evaluate(ready);
  const shown = await tab.evaluate(snapshot);
  assert.equal(shown.status, '');
  assert.equal(shown.text, '');
  assert.equal(await tab.evaluate('document.activeElement.id'), 'query');
});

await check('a fragment of a NUL alone: no answer, and the lookup still runs', async () => {
  const tab = await browser.open(page + '#%00');
  tabs.push(tab);
  await tab.evaluate(ready);
  let shown = await tab.evaluate(snapshot);
  assert.equal(shown.status, '');
  assert.equal(shown.text, '');
  await tab.evaluate('document.getElementById("query").select()');
  await tab.send('Input.insertText', {text: '5'});
  shown = await tab.evaluate(snapshot);
  assert.equal(shown.entries[0].facts.Name, 'ERROR_ACCESS_DENIED');
  assert.deepEqual(tab.problems, []);
});

await check('typing answers each keystroke and keeps the question in the fragment', async () => {
  const tab = await browser.open(page);
  tabs.push(tab);
  await tab.evaluate(ready);
  await tab.evaluate('document.getElementById("query").focus()');
  for (const character of '0x8007') {
    await tab.send('Input.insertText', {text: character});
  }
  let shown = await tab.evaluate(snapshot);
  assert.equal(shown.hash, '#0x8007');
  assert.match(shown.entries[0].facts.Value, /^32775 \(0x00008007\)/);
  for (const character of '0005') {
    await tab.send('Input.insertText', {text: character});
  }
  shown = await tab.evaluate(snapshot);
  assert.equal(shown.hash, '#0x80070005');
  assert.equal(shown.entries[0].facts.Name, 'ERROR_ACCESS_DENIED');
  // Emptied: no answer and no fragment.
  await tab.evaluate('document.getElementById("query").select()');
  await tab.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Backspace', code: 'Backspace',
    windowsVirtualKeyCode: 8});
  await tab.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Backspace', code: 'Backspace',
    windowsVirtualKeyCode: 8});
  shown = await tab.evaluate(snapshot);
  assert.equal(shown.box, '');
  assert.equal(shown.hash, '');
  assert.equal(shown.text, '');
  assert.deepEqual(tab.problems, []);
});

await check('half a character in the box: an answer, and the fragment keeps the rest', async () => {
  const {tab} = await open(browser, '#5');
  tabs.push(tab);
  // A lone surrogate, as a broken paste leaves it.
  await tab.evaluate(`(() => {
    const box = document.getElementById('query');
    box.value = '0x\\uD800';
    box.dispatchEvent(new Event('input'));
  })()`);
  const shown = await tab.evaluate(snapshot);
  assert.equal(shown.hash, '#0x%EF%BF%BD');
  assert.equal(shown.entries.length, 0);
  assert.equal(shown.alerts.length, 1);
  assert.deepEqual(tab.problems, []);
});

await check('a link in an answer, and a fragment changed by hand, ask anew', async () => {
  const {tab} = await open(browser, '#EACCES');
  tabs.push(tab);
  await tab.evaluate('document.querySelector(\'#answer a[href="#5"]\').click()');
  let shown = await tab.evaluate(snapshot);
  assert.equal(shown.box, '5');
  assert.equal(shown.entries[0].facts.Name, 'ERROR_ACCESS_DENIED');
  await tab.evaluate('location.hash = "#87"');
  shown = await tab.evaluate(`new Promise((resolve) => setTimeout(() => resolve(${snapshot}), 50))`);
  assert.equal(shown.box, '87');
  assert.equal(shown.entries[0].facts.Name, 'ERROR_INVALID_PARAMETER');
  await tab.evaluate('history.back()');
  shown = await tab.evaluate(`new Promise((resolve) => setTimeout(() => resolve(${snapshot}), 50))`);
  assert.equal(shown.box, '5');
});

await check('the policy refuses every kind of request the page could make', async () => {
  const {tab} = await open(browser, '#5');
  const outcome = await tab.evaluate(`(async () => {
    const violations = [];
    document.addEventListener('securitypolicyviolation',
        (event) => violations.push(event.effectiveDirective));
    const fetched = await fetch('http://127.0.0.1:9/data').then(() => 'fetched', () => 'refused');
    await new Promise((done) => {
      const image = new Image();
      image.onload = image.onerror = done;
      image.src = 'http://127.0.0.1:9/image.png';
    });
    try { new WebSocket('ws://127.0.0.1:9/'); } catch (error) {}
    const style = document.createElement('link');
    style.rel = 'stylesheet';
    style.href = 'http://127.0.0.1:9/style.css';
    document.head.append(style);
    await new Promise((done) => setTimeout(done, 100));
    return {fetched, violations: violations.sort()};
  })()`);
  assert.equal(outcome.fetched, 'refused');
  assert.deepEqual(outcome.violations, ['connect-src', 'connect-src', 'img-src', 'style-src-elem']);
  for (const request of tab.requests.filter((request) => !request.url.startsWith(page))) {
    assert.equal(request.blocked, 'csp', `not refused: ${JSON.stringify(request)}`);
  }
});

await check('the page makes no request but for itself', async () => {
  for (const tab of tabs) {
    const urls = tab.requests.map((request) => request.url.replace(/#.*/, ''));
    assert.deepEqual([...new Set(urls)], [page], `requests: ${JSON.stringify(tab.requests)}`);
  }
});

await check('from a static server: the same answer, and one request, for the page', async () => {
  const served = [];
  const server = createServer((request, response) => {
    served.push(request.url);
    if (request.url === '/index.html') {
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end(readFileSync(process.argv[2]));
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  try {
    const url = `http://127.0.0.1:${server.address().port}/index.html`;
    const tab = await browser.open(url + '#0x80070005');
    const answeredAt = await tab.evaluate(firstAnswer());
    const shown = await tab.evaluate(snapshot);
    await tab.close();
    assert.notEqual(answeredAt, null, `no answer: ${shown.status}`);
    assert.equal(shown.entries[0].facts.Name, 'ERROR_ACCESS_DENIED');
    assert.deepEqual(tab.problems, []);
    assert.deepEqual(tab.requests.map((request) => request.url), [url]);
    assert.deepEqual(served, ['/index.html']);
  } finally {
    server.close();
  }
});

await browser.close();

await check('Chromium\'s net log holds no request of the page from disk', async () => {
  assert.deepEqual(pageRequestsInNetLog(netLog), []);
});

rmSync(scratch, {recursive: true, force: true});
if (failures !== 0) {
  console.log(`${failures} failed`);
  process.exit(1);
}
