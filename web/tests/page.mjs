// What the tests read from the page, as expressions evaluated in it.

// Waits (up to `timeout` ms) until the page has shown its first answer or
// said why it cannot, and gives that time in ms since the page's navigation
// began, or null when it never answered.
export function firstAnswer(timeout = 10000) {
  return `new Promise((resolve) => {
    const began = performance.now();
    const poll = () => {
      const mark = performance.getEntriesByName('vantle-first-answer')[0];
      const status = document.getElementById('status').textContent;
      if (mark) return resolve(mark.startTime);
      if (/^(The lookup|This browser)/.test(status)) return resolve(null);
      if (performance.now() - began > ${timeout}) return resolve(null);
      setTimeout(poll, 2);
    };
    poll();
  })`;
}

// Waits until the page's module runs.
export const ready = `new Promise((resolve) => {
  const poll = () => performance.getEntriesByName('vantle-ready').length ?
      resolve() : setTimeout(poll, 2);
  poll();
})`;

// The page's answer as the reader sees it: the status line, the alerts, each
// entry (its title, its facts and the facts of each reading), the rows of
// every table, the box and the fragment.
export const snapshot = `(() => {
  // The text as laid out; that of a closed details element, which is not
  // laid out, as it stands in the document.
  const text = (node) => node ? (node.innerText || node.textContent).trim() : null;
  const facts = (list) => {
    const out = {};
    if (!list) return out;
    for (const term of list.querySelectorAll(':scope > dt')) {
      out[text(term)] = text(term.nextElementSibling);
    }
    return out;
  };
  const answer = document.getElementById('answer');
  return {
    status: text(document.getElementById('status')),
    alerts: [...answer.querySelectorAll('[role=alert]')].map(text),
    entries: [...answer.querySelectorAll('section.entry')].map((entry) => ({
      title: text(entry.querySelector('h2')),
      facts: facts(entry.querySelector(':scope > dl')),
      readings: [...entry.querySelectorAll('section.reading')].map((reading) => ({
        title: text(reading.querySelector('h4')),
        // The bit fields sit in a details element under the reading's
        // own facts.
        facts: Object.assign(facts(reading.querySelector(':scope > dl')),
            facts(reading.querySelector(':scope > details > dl'))),
        fieldsInDetails: reading.querySelector(':scope > details > dl') !== null,
      })),
    })),
    rows: [...answer.querySelectorAll('tbody tr')].map(
        (row) => [...row.cells].map(text)),
    hits: [...answer.querySelectorAll('.hits li')].map(
        (row) => [...row.children].map(text)),
    links: [...answer.querySelectorAll('a')].map((link) => link.getAttribute('href')),
    box: document.getElementById('query').value,
    hash: location.hash,
    text: text(answer),
  };
})()`;
