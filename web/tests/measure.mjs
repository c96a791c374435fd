// Measures the page in headless Chromium against its two goals:
//   - from opening the page (with a question in the fragment) to its first
//     answer: under 500 ms;
//   - from a keystroke in the box to its answer in the page: under 16 ms.
// Opening is timed by the page's own mark 'vantle-first-answer', in ms since
// its navigation began, and the part of it that decoding the module takes by
// the page's measure 'vantle-module-decoded'. A keystroke is typed through
// the DevTools protocol as a person's typing arrives, and timed from the
// input event's time stamp to the end of the page's handler and the layout
// that follows it; the events that Chromium's own Event Timing saw take 16 ms
// or more up to the next paint are counted too.
//
// usage: node measure.mjs build/web/index.html [--quick]
// Exits 1 when a figure misses its goal; --quick measures a little, only to
// see that the measurement works, and judges nothing.
import {existsSync} from 'node:fs';
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {launch} from './chromium.mjs';
import {firstAnswer, ready} from './page.mjs';

if (!existsSync(process.argv[2] || '')) {
  console.log(`no page at ${process.argv[2]}: build it first (./scripts/web)`);
  process.exit(1);
}
const page = pathToFileURL(resolve(process.argv[2])).href;
const quick = process.argv.includes('--quick');
const opens = quick ? 3 : 30;
const openGoal = 500;
const keystrokeGoal = 16;

const questions = [
  '0x80070005',
  'ERROR_ACCESS_DENIED',
  '-2147024891',
  'WSAECONNRESET',
  'EACCES',
  '0xC0000005',
  'E_FAIL',
  'access denied',
  'the file cannot be found',
];

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return {median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1]};
}

const ms = (value) => `${value.toFixed(2)} ms`;

const browser = await launch();
const openTimes = [];
const decodeTimes = [];
for (let i = 0; i < opens; i++) {
  const question = questions[i % questions.length];
  const tab = await browser.open(page + '#' + encodeURIComponent(question));
  const time = await tab.evaluate(firstAnswer());
  const decoding = await tab.evaluate(
      `performance.getEntriesByName('vantle-module-decoded').map((entry) => entry.duration)`);
  await tab.close();
  if (time === null) throw new Error(`no answer for #${question}`);
  if (decoding.length !== 1) throw new Error(`no time of the module's decoding for #${question}`);
  openTimes.push(time);
  decodeTimes.push(decoding[0]);
}

const tab = await browser.open(page);
await tab.evaluate(ready);
// The page warms itself up once the module runs; a person starts typing later.
await tab.evaluate('new Promise((done) => setTimeout(done, 100))');
await tab.evaluate(`(() => {
  window.measured = {keystrokes: [], handlers: [], events: []};
  const box = document.getElementById('query');
  let began = 0;
  window.addEventListener('input', () => { began = performance.now(); }, true);
  window.addEventListener('input', (event) => {
    document.body.getBoundingClientRect();
    const now = performance.now();
    window.measured.keystrokes.push(now - event.timeStamp);
    window.measured.handlers.push(now - began);
  });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.measured.events.push([entry.name, entry.duration]);
    }
  }).observe({type: 'event', durationThreshold: 16});
  box.focus();
})()`);
const typed = quick ? questions.slice(0, 1) : questions;
const rounds = quick ? 1 : 3;
let characters = 0;
for (let round = 0; round < rounds; round++) {
  for (const question of typed) {
    await tab.evaluate('document.getElementById("query").select()');
    for (const character of question) {
      await tab.send('Input.insertText', {text: character});
      characters++;
    }
  }
}
// The observer reports after the paints that follow.
await tab.evaluate('new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100)))');
const measured = await tab.evaluate('window.measured');
await browser.close();
if (measured.keystrokes.length !== characters) {
  throw new Error(`${characters} keystrokes typed, ${measured.keystrokes.length} answered`);
}

// Each keystroke's time is the median of its rounds, which leaves out most
// of what other processes on the machine cost it.
const perRound = characters / rounds;
const medianOfRounds = (values) => Array.from({length: perRound}, (_, i) =>
  summary(Array.from({length: rounds}, (_, round) => values[round * perRound + i])).median);
const open = summary(openTimes);
const key = summary(medianOfRounds(measured.keystrokes));
const verdict = (value, goal) => quick ? '' : value < goal ? '  within the goal' : '  OVER THE GOAL';
console.log(`page: ${page}`);
console.log(`open to first answer, ${opens} openings: first ${ms(openTimes[0])}, ` +
    `median ${ms(open.median)}, max ${ms(open.max)} (goal: under ${openGoal} ms)` +
    verdict(open.max, openGoal));
const decode = summary(decodeTimes);
console.log(`  of which decoding the module (base64, then gzip): median ${ms(decode.median)}, ` +
    `max ${ms(decode.max)}`);
console.log(`keystroke to answer, ${perRound} keystrokes in ${typed.length} questions, ` +
    `each the median of ${rounds} rounds: ` +
    `median ${ms(key.median)}, p95 ${ms(key.p95)}, max ${ms(key.max)} ` +
    `(goal: under ${keystrokeGoal} ms)` + verdict(key.max, keystrokeGoal));
const handler = summary(medianOfRounds(measured.handlers));
console.log(`  of which the page's handler and layout: median ${ms(handler.median)}, ` +
    `max ${ms(handler.max)}`);
const inputs = measured.events.filter((entry) => entry[0] === 'input').map((entry) => entry[1]);
if (inputs.length !== 0) {
  const paint = summary(inputs);
  console.log(`keystroke to the next paint, as Chromium's Event Timing reports it (in 8 ms ` +
      `steps, headless frame pacing included; only events of 16 ms or more): ` +
      `${inputs.length} of ${characters} keystrokes, median ${paint.median} ms, max ${paint.max} ms`);
}
if (!quick && (open.max >= openGoal || key.max >= keystrokeGoal)) process.exit(1);
