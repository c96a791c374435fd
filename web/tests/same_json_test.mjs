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
  // Numbers written wrong: the tool's own message for each.
  ['0x12g', ['0x12g']],
  ['0x', ['0x']],
  ['4294967296', ['4294967296']],
  ['-2147483649', ['-2147483649']],
  ['12abc', ['12abc']],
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
    const linux = withoutGenericTexts(JSON.parse(tool.stdout), linuxTexts);
    const web = withoutGenericTexts(JSON.parse(answer(query)), webTexts);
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
