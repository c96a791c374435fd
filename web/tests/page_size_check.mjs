// Everything the page loads, together, stays within 2 MB (2,000,000 bytes)
// as a file, without any compression a server may add: the page holds the
// module compressed already, which leaves a server little to gain. The
// page's folder holds index.html and nothing else, and the browser test
// checks that the page loads nothing but itself, so that file's size is the
// whole.
//
// usage: node page_size_check.mjs build/web
import {readdirSync, statSync} from 'node:fs';
import {join} from 'node:path';

const limit = 2000000;
const folder = process.argv[2];
const files = readdirSync(folder);
if (files.length !== 1 || files[0] !== 'index.html') {
  console.log(`${folder} holds ${files.join(', ') || 'nothing'}: index.html alone belongs there`);
  process.exit(1);
}
const size = statSync(join(folder, 'index.html')).size;
console.log(`the page loads ${size} bytes (${(100 * size / limit).toFixed(1)}% of the ${limit} allowed)`);
process.exit(size <= limit ? 0 : 1);
