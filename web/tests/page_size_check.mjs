// Everything the page loads, together, stays within 1.5 MB uncompressed
// (1,500,000 bytes). The page's folder holds index.html and nothing else,
// and the browser test checks that the page loads nothing but itself, so
// that file's size is the whole.
//
// usage: node page_size_check.mjs build/web
import {readdirSync, statSync} from 'node:fs';
import {join} from 'node:path';

const limit = 1500000;
const folder = process.argv[2];
const files = readdirSync(folder);
if (files.length !== 1 || files[0] !== 'index.html') {
  console.log(`${folder} holds ${files.join(', ') || 'nothing'}: index.html alone belongs there`);
  process.exit(1);
}
const size = statSync(join(folder, 'index.html')).size;
console.log(`the page loads ${size} bytes (${(100 * size / limit).toFixed(1)}% of the ${limit} allowed)`);
process.exit(size <= limit ? 0 : 1);
