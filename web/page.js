// The page's script: takes the question from the box or from the address's
// fragment, asks the WebAssembly core (vantle_web_core, the script before
// this one) for vantle-errinfo's JSON, and shows that JSON as it comes. Keys
// it has no label for are shown too, with their own names.
'use strict';
(function () {
  const box = document.getElementById('query');
  const statusLine = document.getElementById('status');
  const answerArea = document.getElementById('answer');

  // Longest question passed to the core; the box takes no more either.
  const longestQuery = 1000;
  // The fewest characters a search takes (web_core.hpp, shortest_search).
  const shortestSearch = 3;
  // Search hits shown at most; the rest are counted (the core gives no more
  // than web_core.hpp's most_hits).
  const hitsShown = 50;

  let answerOf = null;  // the core's function, once the module runs
  let failure = null;   // why the lookup cannot run, once it cannot
  let answered = false;

  const labels = {
    input: 'Asked',
    category: 'Category',
    value: 'Value',
    hresult: 'HRESULT',
    name: 'Name',
    enumerator: 'Enumerator',
    message: 'Text',
    condition: 'Condition',
    codes: 'Windows codes that map onto it',
    readings: 'Readings',
    kind: 'Kind',
    code: 'Code',
    hex: 'Hexadecimal',
    names: 'Names',
    severity: 'Severity',
    customer: 'Customer bit',
    reserved: 'Reserved bit',
    n: 'N bit (an NTSTATUS inside)',
    facility: 'Facility',
    facility_name: 'Facility name',
    code_field: 'Code field',
    win32: 'Win32 code inside',
    ntstatus: 'NTSTATUS inside',
    win32_note: 'Win32 code',
    message_source: 'Text from',
    families: 'Family',
    source: 'Documented at',
  };

  const kinds = {
    win32: 'Win32 or Winsock code',
    hresult: 'HRESULT',
    ntstatus: 'NTSTATUS',
    netmsg: 'Network management code',
    ras: 'Remote access (RAS) code',
    bugcheck: 'Bug check code',
  };
  // The same, short, for a column of search hits.
  const shortKinds = {
    win32: 'Win32',
    hresult: 'HRESULT',
    ntstatus: 'NTSTATUS',
    netmsg: 'Network (lmerr.h)',
    ras: 'RAS',
    bugcheck: 'Bug check',
  };

  // An element with attributes and children (strings become text, never
  // markup).
  function element(tag, attributes, ...children) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attributes || {})) {
      node.setAttribute(key, value);
    }
    for (const child of children) {
      if (child === null || child === undefined) continue;
      node.append(typeof child === 'string' ? document.createTextNode(child) : child);
    }
    return node;
  }

  // A name of a code as a node that the browser breaks after an underscore
  // and nowhere else.
  function identifier(name) {
    const node = element('span', {class: 'ident'});
    const parts = String(name).split('_');
    parts.forEach((part, i) => {
      node.append(document.createTextNode(part + (i + 1 < parts.length ? '_' : '')));
      if (i + 1 < parts.length) node.append(element('wbr', {}));
    });
    return node;
  }

  function identifiers(names) {
    const node = element('span', {});
    (names || []).forEach((name, i) => {
      if (i > 0) node.append(document.createTextNode(', '));
      node.append(identifier(name));
    });
    return node;
  }

  function hex(number) {
    return '0x' + (number >>> 0).toString(16).toUpperCase().padStart(8, '0');
  }

  function labelOf(key) {
    return labels[key] || key.replace(/_/g, ' ');
  }

  // A link that asks the page about `query`.
  function askLink(query, text) {
    return element('a', {href: '#' + encodeURIComponent(query)}, text || query);
  }

  function conditionText(condition) {
    const parts = [condition.category + ' ' + condition.value];
    if (condition.name) parts.push(condition.name);
    if (condition.enumerator) parts.push('(' + condition.enumerator + ')');
    let text = parts.join(' ');
    if (condition.message) text += ': ' + condition.message;
    return text;
  }

  function isCondition(value) {
    return value !== null && typeof value === 'object' && !Array.isArray(value) &&
        'category' in value && 'value' in value && 'message' in value;
  }

  // Any JSON value, as text or as nested lists.
  function valueNode(value, key) {
    if (value === null) return element('span', {class: 'none'}, 'none');
    if (typeof value === 'boolean') return document.createTextNode(value ? 'yes' : 'no');
    if (typeof value === 'number') {
      // The code a reading translates to: a question of its own.
      if (key === 'win32') return askLink(String(value));
      if (key === 'ntstatus') return askLink(hex(value));
      return document.createTextNode(String(value));
    }
    if (typeof value === 'string') {
      // The public page that documents a well-known code: a link out.
      if (key === 'source' && /^https:\/\//.test(value)) {
        return element('a', {href: value, rel: 'noreferrer'}, value);
      }
      return /^(name|facility_name|enumerator)$/.test(key || '') ? identifier(value) :
          document.createTextNode(value);
    }
    if (Array.isArray(value)) {
      if (value.length === 0) return element('span', {class: 'none'}, 'none');
      if (key === 'names') return identifiers(value);
      if (value.every((item) => item === null || typeof item !== 'object')) {
        return document.createTextNode(value.map(String).join(', '));
      }
      return element('ul', {}, ...value.map((item) => element('li', {}, valueNode(item))));
    }
    if (isCondition(value)) return document.createTextNode(conditionText(value));
    return facts(value, []);
  }

  // A definition list of the object's keys, in the JSON's order, but for
  // those in `skip`; `names` overrides the labels of some.
  function facts(object, skip, names = {}) {
    const list = element('dl', {});
    for (const [key, value] of Object.entries(object)) {
      if (skip.includes(key)) continue;
      list.append(element('dt', {}, names[key] || labelOf(key)),
          element('dd', {}, valueNode(value, key)));
    }
    return list;
  }

  // The keys of a reading that say what it is; the others are its bit
  // fields, shown in a details element.
  const readingFacts = ['names', 'families', 'source', 'message', 'condition'];

  // The families of a reading's names: the one they share, or each with its
  // names ("Windows, in winerror.h: E_ACCESSDENIED; .NET runtime, in
  // corerror.h: COR_E_UNAUTHORIZEDACCESS").
  function familiesText(names, families) {
    // The project's own table is no header: its label alone.
    const text = (family) => family.key === 'well_known' ? family.label :
      family.label + ', in ' + family.header;
    if (families.every((family) => family.key === families[0].key)) {
      return text(families[0]);
    }
    const groups = [];
    families.forEach((family, i) => {
      const group = groups.find((g) => g.family.key === family.key);
      if (group) group.names.push(names[i]);
      else groups.push({family, names: [names[i]]});
    });
    return groups.map((g) => text(g.family) + ': ' + g.names.join(', ')).join('; ');
  }

  // One reading of a number: {kind, code, hex, names, message, ...}; the
  // first is the best.
  function readingNode(reading, best) {
    let title = (kinds[reading.kind] || reading.kind || 'Reading') +
        (reading.hex ? ' ' + reading.hex : '');
    if (reading.kind === 'win32' && typeof reading.code === 'number') {
      title += ' (' + reading.code + ')';
    }
    const shown = Object.assign({}, reading);
    // A translation that is not there is told by its note alone.
    if (shown.win32 === null && 'win32_note' in shown) delete shown.win32;
    if (Array.isArray(shown.families) && shown.families.length !== 0) {
      shown.families = familiesText(shown.names || [], shown.families);
    } else {
      delete shown.families;
    }
    if (shown.source === null) delete shown.source;
    const names = reading.kind === 'ntstatus' ? {win32: 'Win32 code (translated)'} : {};
    const fieldKeys = Object.keys(shown).filter((key) =>
      !['kind', 'hex', 'code'].includes(key) && !readingFacts.includes(key));
    const section = element('section', {class: best ? 'reading best' : 'reading'},
        element('h4', {}, title),
        facts(shown, ['kind', 'hex', 'code', ...fieldKeys], names));
    if (fieldKeys.length !== 0) {
      const fields = {};
      for (const key of fieldKeys) fields[key] = shown[key];
      section.append(element('details', {},
          element('summary', {}, 'Bit fields'), facts(fields, [], names)));
    }
    return section;
  }

  function codesNode(codes) {
    if (codes.length === 0) return element('p', {}, 'No Windows code maps onto it.');
    const rows = codes.map((code) => element('tr', {},
        element('td', {}, askLink(String(code.value))),
        element('td', {}, code.name || ''),
        element('td', {}, code.message || '')));
    return element('table', {},
        element('thead', {}, element('tr', {},
            element('th', {scope: 'col', class: 'code'}, 'Code'),
            element('th', {scope: 'col', class: 'names'}, 'Name'),
            element('th', {scope: 'col'}, 'Text'))),
        element('tbody', {}, ...rows));
  }

  function problemNode(entry) {
    return element('p', {class: 'error', role: 'alert'},
        'Cannot look up \u201c' + entry.input + '\u201d: ' + entry.error + '.');
  }

  // One looked-up code or value: {input, best, category, value, ...}.
  function lookupNode(entry) {
    if ('error' in entry) return problemNode(entry);
    const shown = Object.assign({}, entry);
    if (typeof entry.value === 'number' && entry.category === 'system') {
      shown.value = entry.value + ' (' + hex(entry.value) + ')';
    }
    // A number that came out of no HRESULT has no line for it.
    if (shown.hresult === null) delete shown.hresult;
    const section = element('section', {class: 'entry'},
        element('h2', {}, entry.matched || entry.input));
    if (entry.matched) {
      section.append(element('p', {class: 'line'}, 'In \u201c' + entry.input + '\u201d'));
    }
    if (entry.note) section.append(element('p', {class: 'note'}, entry.note[0].toUpperCase() +
        entry.note.slice(1) + '.'));
    const skip = ['input', 'matched', 'note', 'best', 'readings', 'codes'];
    if (Array.isArray(entry.readings) && entry.readings.length !== 0) {
      // What the number is, the best reading first; then what the library
      // makes of it.
      section.append(element('h3', {}, entry.readings.length === 1 ?
          'What it is' : 'What it can be, the likeliest first'));
      entry.readings.forEach((reading, i) => section.append(readingNode(reading, i === 0)));
      // A bug check code is no error code: what the library makes of the
      // number says nothing of it.
      if (!entry.readings.every((reading) => reading.kind === 'bugcheck')) {
        section.append(element('h3', {}, 'What vantle-system\u2019s get_' +
            (entry.category || 'system') + '_category() says of ' +
            (typeof entry.value === 'number' ? String(entry.value) : 'it')),
        facts(shown, skip));
      }
    } else {
      section.append(facts(shown, skip));
    }
    if (Array.isArray(entry.codes)) {
      section.append(element('h3', {}, labelOf('codes')), codesNode(entry.codes));
    }
    return section;
  }

  // The best hits of a search, [{kind, code, hex, names, message}, ...], of
  // `count` in all.
  function hitsNode(hits, count) {
    const shown = hits.slice(0, hitsShown);
    const known = ['kind', 'code', 'hex', 'names', 'families', 'source', 'message'];
    const rows = shown.map((hit) => {
      const other = Object.keys(hit).filter((key) => !known.includes(key));
      const hexText = hit.hex || hex(hit.code);
      const text = [hit.message || ''];
      if (other.length !== 0) {
        const extra = {};
        for (const key of other) extra[key] = hit[key];
        text.push(facts(extra, []));
      }
      return element('li', {},
          element('span', {class: 'code'}, askLink(hexText)),
          element('span', {class: 'kind'}, shortKinds[hit.kind] || String(hit.kind)),
          element('span', {class: 'names'}, identifiers(hit.names)),
          element('span', {class: 'text'}, ...text));
    });
    // A list, not a table: rows out of sight are then not laid out until
    // they come into view (content-visibility), which a table's rows cannot.
    const nodes = [element('ol', {class: 'hits'}, ...rows)];
    if (count > shown.length) {
      nodes.push(element('p', {}, (count - shown.length) +
          ' more: add a word to narrow the search.'));
    }
    return nodes;
  }

  // The nodes for the core's answer to `query`, and a line that sums it up.
  function present(json, query) {
    const answer = JSON.parse(json);
    const entries = Array.isArray(answer) ? answer : [answer];
    // A word too short to search for is most often one being typed: its
    // message is a hint, not an alarm.
    if (!Array.isArray(answer) && 'error' in answer &&
        query.replace(/\s/g, '').length < shortestSearch) {
      return {summary: '', nodes: [element('p', {class: 'hint'}, answer.error + '.')]};
    }
    // A search: {input, search, count, best, hits}, its best hits first.
    if (!Array.isArray(answer) && Array.isArray(answer.hits) && 'search' in answer) {
      const count = typeof answer.count === 'number' ? answer.count : answer.hits.length;
      if (count === 0) {
        return {summary: 'No code has all these words in its name or text.', nodes: []};
      }
      const nodes = hitsNode(answer.hits, count);
      if (answer.note) {
        nodes.unshift(element('p', {class: 'note'}, answer.note[0].toUpperCase() +
            answer.note.slice(1) + ', the best match first.'));
      }
      return {
        summary: count === 1 ? '1 code matches.' : count + ' codes match.',
        nodes,
      };
    }
    const bad = entries.filter((entry) => 'error' in entry).length;
    return {
      summary: bad === 0 ? '' : bad === entries.length ? 'Not understood.' :
          bad + ' of ' + entries.length + ' not understood.',
      nodes: entries.map(lookupNode),
    };
  }

  // The question as the core takes it, a C string split at ASCII spaces: a
  // NUL, which would end it early, and every other space (the no-break space
  // of text copied from a web page, a line break, which the box would drop)
  // are a space between words.
  function asAsked(text) {
    return text.replace(/[\0\s]/g, ' ');
  }

  function show(query) {
    query = asAsked(query.slice(0, longestQuery));
    if (failure !== null) {
      statusLine.textContent = failure;
      return;
    }
    if (answerOf === null) return;  // answered once the module runs
    if (query.trim() === '') {
      statusLine.textContent = '';
      answerArea.replaceChildren();
      return;
    }
    let result;
    try {
      result = present(answerOf(query), query);
    } catch (error) {
      // The module stopped (out of memory, say) or gave no JSON: say so and
      // keep the page as it is.
      failure = 'The lookup stopped (' + (error && error.message || error) +
          '): reload the page to start it again.';
      statusLine.textContent = failure;
      answerArea.replaceChildren();
      return;
    }
    statusLine.textContent = result.summary;
    answerArea.replaceChildren(...result.nodes);
    if (!answered) {
      answered = true;
      // The mark comes once the answer is laid out, as the reader gets it.
      answerArea.getBoundingClientRect();
      performance.mark('vantle-first-answer');
    }
  }

  // Bytes from base64: by the browser's own decoder where it has one, else
  // by atob and a loop.
  function fromBase64(text) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The module's bytes from the data block that holds them (see
  // web/assemble.py): base64 of the module compressed with gzip, which the
  // browser's DecompressionStream undoes. It checks the CRC-32 and the
  // length at the end too, so that a damaged module is refused here, not
  // compiled.
  async function moduleBytes(block) {
    const decompressor = new DecompressionStream('gzip');
    const writer = decompressor.writable.getWriter();
    // A fault comes out of the reader; the writer's promises tell it again.
    writer.write(fromBase64(block.textContent)).catch(() => {});
    writer.close().catch(() => {});
    // Read piece by piece: a Response's arrayBuffer() would be shorter, but
    // its error says no more than "Failed to fetch".
    const reader = decompressor.readable.getReader();
    const pieces = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      pieces.push(value);
      size += value.length;
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes;
  }
  // For the tests, which compare the bytes with the module's file.
  window.vantle_module_bytes = moduleBytes;

  function queryInFragment() {
    const fragment = location.hash.slice(1);
    try {
      return asAsked(decodeURIComponent(fragment));
    } catch (error) {
      return fragment;  // a lone % and the like: taken as written
    }
  }

  function keepInFragment(query) {
    // A lone surrogate (half of a character, from a broken paste), which
    // encodeURIComponent refuses, goes in as U+FFFD.
    query = query.replace(
        /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
    const fragment = query.trim() === '' ? '' : '#' + encodeURIComponent(query);
    if (location.hash === fragment) return;
    try {
      history.replaceState(null, '', fragment || location.pathname + location.search);
    } catch (error) {
      location.hash = fragment;
    }
  }

  box.addEventListener('input', () => {
    keepInFragment(box.value);
    show(box.value);
  });
  document.getElementById('ask').addEventListener('submit', (event) => {
    event.preventDefault();
    show(box.value);
  });
  window.addEventListener('hashchange', () => {
    const query = queryInFragment();
    if (query !== box.value) {
      box.value = query;
      show(query);
    }
  });

  box.value = queryInFragment();
  if (typeof vantle_web_core !== 'function' || typeof WebAssembly !== 'object' ||
      typeof DecompressionStream !== 'function') {
    failure = 'This browser cannot run the lookup: it needs WebAssembly and DecompressionStream.';
    statusLine.textContent = failure;
    return;
  }

  // Once the module runs: the answer to the question in the fragment, if any.
  function run(module) {
    const call = module.cwrap('vantle_web_answer', 'string', ['string']);
    answerOf = (query) => call(query);
    performance.mark('vantle-ready');
    statusLine.textContent = '';
    show(box.value);
    // The browser compiles the module's functions and the page's own when
    // they first run, and finds its fonts and lays out a table for the first
    // time slowly: show a lookup, a generic value and a search once, unseen,
    // so that the first keystroke does not wait for that.
    setTimeout(() => {
      const unseen = element('div', {class: 'unseen', 'aria-hidden': 'true'});
      try {
        for (const query of ['0x80070005', 'EACCES', 'access denied']) {
          unseen.append(...present(answerOf(query), query).nodes);
        }
        answerArea.after(unseen);
        unseen.getBoundingClientRect();
      } catch (error) {
        // The next real question reports it.
      }
      unseen.remove();
    }, 0);
  }

  function cannotStart(why) {
    failure = 'The lookup could not start: ' + why + '.';
    statusLine.textContent = failure;
  }
  // An error's message without its full stop, to go inside a sentence.
  const reason = (error) => String(error && error.message || error).replace(/\.$/, '');
  // The module's bytes, then the module started with them. The time the
  // bytes take is the measure 'vantle-module-decoded' (web/tests/measure.mjs
  // reports it).
  const decoding = performance.now();
  moduleBytes(document.getElementById('core-wasm')).then((wasmBinary) => {
    performance.measure('vantle-module-decoded', {start: decoding});
    vantle_web_core({wasmBinary}).then(run, (error) => cannotStart(reason(error)));
  }, (error) => cannotStart('its module is damaged (' + reason(error) + ')'));
})();
