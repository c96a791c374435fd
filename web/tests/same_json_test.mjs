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

// Each question typed into the page, and the arguments that vantle-errinfo
// is given for it.
const table = [
  ['0', ['0']],
  ['5', ['5']],
  ['87', ['87']],
  ['10054', ['10054']],
  ['12345', ['12345']],
  ['-1', ['-1']],
  ['-2147024891', ['-2147024891']],
  ['4294967295', ['4294967295']],
  ['2147483648', ['2147483648']],
  ['010', ['010']],
  ['0x80070005', ['0x80070005']],
  ['0X8007000E', ['0X8007000E']],
  ['0x800704C7', ['0x800704C7']],
  ['0xFFFFFFFF', ['0xFFFFFFFF']],
  ['ERROR_ACCESS_DENIED', ['ERROR_ACCESS_DENIED']],
  ['WSAECONNRESET', ['WSAECONNRESET']],
  ['WSAEWOULDBLOCK', ['WSAEWOULDBLOCK']],
  ['EACCES', ['EACCES']],
  ['ENAMETOOLONG', ['ENAMETOOLONG']],
  ['permission_denied', ['permission_denied']],
  ['operation_aborted', ['operation_aborted']],
  ['  5\t87  WSAECONNRESET ', ['5', '87', 'WSAECONNRESET']],
  // Every reading of a number: NTSTATUS, HRESULT, network management.
  ['0xC0000005', ['0xC0000005']],
  ['0x80004005', ['0x80004005']],
  ['0xD0000022', ['0xD0000022']],
  ['0x8007274C', ['0x8007274C']],
  ['2221', ['2221']],
  ['E_FAIL', ['E_FAIL']],
  ['e_fail', ['e_fail']],
  ['STATUS_ACCESS_VIOLATION', ['STATUS_ACCESS_VIOLATION']],
  ['NERR_UserNotFound', ['NERR_UserNotFound']],
  ['5UL', ['5UL']],
  ['0x80070005L', ['0x80070005L']],
  // Words: a search, whatever their case and spacing.
  ['access denied', ['--search', 'access', 'denied']],
  ['  ACCESS\tDenied ', ['--search', 'ACCESS', 'Denied']],
  ['pipe', ['--search', 'pipe']],
  ['operation_canceled', ['--search', 'operation_canceled']],
  ['5 access', ['--search', '5', 'access']],
  ['xyzzy plugh', ['--search', 'xyzzy', 'plugh']],
  ['-x pipe', ['--search=-x pipe']],
  // Searches of many hits, answered with the first fifty.
  ['ERR', ['--search', 'ERR']],
  ['the file', ['--search', 'the', 'file']],
  // Numbers written wrong: the tool's own message for each.
  ['0x12g', ['0x12g']],
  ['0x', ['0x']],
  ['4294967296', ['4294967296']],
  ['-2147483649', ['-2147483649']],
  ['12abc', ['12abc']],
  ['+5', ['+5']],
];

// `value` with the text of every generic condition in it replaced, and those
// texts collected into `texts`.
function withoutGenericTexts(value, texts) {
  if (Array.isArray(value)) return value.map((item) => withoutGenericTexts(item, texts));
  if (value === null || typeof value !== 'object') return value;
  const out = {};
  for (const [key, item] of Object.entries(value)) {
    if (key === 'message' && value.category === 'generic' && typeof item === 'string') {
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
for (const [query, words] of table) {
  const args = ['--json', ...words];
  const label = `${JSON.stringify(query)} as vantle-errinfo ${args.join(' ')}`;
  try {
    const tool = spawnSync(errinfo, args, {encoding: 'latin1'});
    assert.ok(tool.status === 0 || tool.status === 2, `the tool ended with ${tool.status}`);
    const linuxTexts = [];
    const webTexts = [];
    let linux = withoutGenericTexts(JSON.parse(tool.stdout), linuxTexts);
    const web = withoutGenericTexts(JSON.parse(answer(query)), webTexts);
    if (web !== null && typeof web === 'object' && 'first' in web) {
      // A search of many hits: the first fifty, as the tool lists them,
      // and their number.
      assert.ok(Array.isArray(linux) && linux.length > 50, `${linux.length} hits`);
      linux = {input: query, hits: linux.length, first: linux.slice(0, 50)};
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
