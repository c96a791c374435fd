// The page's core (the WebAssembly module, run by node) and vantle-errinfo
// built for Linux give the same JSON for the same questions. Only the texts of
// generic conditions may differ: they are the C runtime's, glibc's on Linux
// and the WebAssembly runtime's in the page.
//
// usage: node same_json_test.mjs build/wasm/web/vantle-web-core.js \
//            build/linux/tools/vantle-errinfo
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {resolve} from 'node:path';

const [corePath, errinfo] = process.argv.slice(2).map((path) => resolve(path));
if (!existsSync(errinfo)) {
  console.log(`${errinfo} is missing: build the linux preset first ` +
      '(cmake --workflow --preset linux)');
  process.exit(1);
}

// Each question typed into the page; vantle-errinfo is given it as one
// argument, as a line: vantle-errinfo --json -- QUESTION.
const table = [
  '0', '5', '87', '10054', '12345', '-1', '-2147024891', '4294967295',
  '2147483648', '010', '0x80070005', '0X8007000E', '0x800704C7', '0xFFFFFFFF',
  'ERROR_ACCESS_DENIED', 'WSAECONNRESET', 'WSAEWOULDBLOCK', 'EACCES',
  'ENAMETOOLONG', 'permission_denied', 'operation_aborted',
  '  5\t87  WSAECONNRESET ',
  // Every reading of a number: NTSTATUS, HRESULT, network management.
  '0xC0000005', '0x80004005', '0xD0000022', '0x8007274C', '2221', 'E_FAIL',
  'e_fail', 'STATUS_ACCESS_VIOLATION', 'NERR_UserNotFound', '5UL', '0x80070005L',
  // Lines as people paste them, and hexadecimal without 0x.
  'Exception code: 0xc0000005', '[WinError 5] Access is denied',
  'hr=0x8007000E', '(0x80004005).', 'errno 13', 'exit code -1073741819',
  'c0000135', '80070005', '0xD0190001', '0xA0070005',
  // Words: a search, whatever their case and spacing.
  'access denied', '  ACCESS\tDenied ', 'pipe', 'operation_canceled',
  '5 access', 'xyzzy plugh', 'timed out', 'certificate',
  // Searches of many hits, answered with the best fifty.
  'ERR', 'the file',
  // Numbers written wrong: the tool's own message for each; non-ASCII
  // input comes back as typed.
  '0x12g', '0x', '4294967296', '-2147483649', '12abc', '+5', '-x pipe',
  '123\u00e9',
];

// `value` with the text of every generic condition in it replaced, and those
// texts collected into `texts`.
function withoutGenericTexts(value, texts) {
  if (Array.isArray(value)) return value.map((item) => withoutGenericTexts(item, texts));
  if (value === null || typeof value !== 'object') return value;
  const out = {};
  for (const [key, item] of Object.entries(value)) {
    if (key === 'message' && (value.category === 'generic' || value.kind === 'generic') &&
        typeof item === 'string') {
      texts.push(`${value.value}: ${item}`);
      out[key] = '(the runtime\'s text)';
    } else {
      out[key] = withoutGenericTexts(item, texts);
    }
  }
  return out;
}

// The binary is handed over as the page hands it (this emscripten's loader
// would fetch it by its path, which node's fetch does not take).
const core = await createRequire(import.meta.url)(corePath)(
    {wasmBinary: readFileSync(corePath.replace(/\.js$/, '.wasm'))});
const answer = core.cwrap('vantle_web_answer', 'string', ['string']);
let failures = 0;
let genericTexts = 0;
let differentTexts = 0;
for (const query of table) {
  const args = ['--json', '--', query.split(/\s+/).filter((word) => word !== '').join(' ')];
  const label = `${JSON.stringify(query)} as vantle-errinfo ${JSON.stringify(args)}`;
  try {
    const tool = spawnSync(errinfo, args, {encoding: 'utf8', maxBuffer: 1 << 28});
    assert.ok([0, 1, 2].includes(tool.status), `the tool ended with ${tool.status}`);
    const linuxTexts = [];
    const webTexts = [];
    const linux = withoutGenericTexts(JSON.parse(tool.stdout), linuxTexts);
    const web = withoutGenericTexts(JSON.parse(answer(query)), webTexts);
    if (web !== null && typeof web === 'object' && 'search' in web && web.count > 50) {
      // A search of many hits: the best fifty, as the tool ranks them, and
      // their number.
      assert.equal(linux.hits.length, web.count);
      linux.hits = linux.hits.slice(0, 50);
    }
    assert.deepEqual(web, linux);
    genericTexts += linuxTexts.length;
    differentTexts += linuxTexts.filter((text, i) => text !== webTexts[i]).length;
    console.log(`ok   ${label}`);
  } catch (error) {
    failures++;
    console.log(`FAIL ${label}\n     ${String(error.message).replace(/\n/g, '\n     ')}`);
  }
}
console.log(`${table.length} questions; ${genericTexts} texts of generic conditions, ` +
    `${differentTexts} of them worded differently by the two runtimes`);
process.exit(failures === 0 ? 0 : 1);
