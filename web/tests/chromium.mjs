// Drives Debian's headless Chromium through the DevTools protocol on a pipe
// (--remote-debugging-pipe), with nothing but node: a fresh profile, no
// network of its own, and one tab per page opened.
//
//   const browser = await launch();
//   const tab = await browser.open('file:///.../index.html#5');
//   await tab.evaluate('document.title');
//   await browser.close();
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// Starts Chromium. `netLog` names a file that receives Chromium's own record
// of every network event (--log-net-log), readable after close().
export async function launch({netLog} = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'vantle-web-chromium-'));
  const flags = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-extensions',
    '--disable-default-apps',
    '--metrics-recording-only',
    `--user-data-dir=${profile}`,
    '--remote-debugging-pipe',
  ];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  if (netLog) flags.push(`--log-net-log=${netLog}`, '--net-log-capture-mode=Everything');
  flags.push('about:blank');

  const child = spawn(chromiumPath, flags, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let stderr = '';
  child.stderr.on('data', (chunk) => {
    stderr = (stderr + chunk).slice(-20000);
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const toBrowser = child.stdio[3];
  const fromBrowser = child.stdio[4];

  let nextId = 1;
  const pending = new Map();
  const listeners = new Set();
  let buffer = '';
  fromBrowser.on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id !== undefined && pending.has(message.id)) {
        const {resolve, reject, method} = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) {
          reject(new Error(`${method}: ${message.error.message}`));
        } else {
          resolve(message.result);
        }
      } else if (message.method) {
        for (const listener of listeners) listener(message);
      }
    }
  });
  const failAll = (why) => {
    for (const {reject} of pending.values()) reject(new Error(why));
    pending.clear();
  };
  exited.then((code) => failAll(`chromium ended (status ${code}): ${stderr.slice(-2000)}`));

  function send(method, params = {}, sessionId) {
    const id = nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      pending.set(id, {resolve, reject, method});
      toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  // Waits for the first event of `method` in `sessionId` that `accept`
  // takes, for at most `timeout` ms.
  function waitFor(method, sessionId, accept = () => true, timeout = 10000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        listeners.delete(listener);
        reject(new Error(`no ${method} within ${timeout} ms`));
      }, timeout);
      const listener = (message) => {
        if (message.method === method && message.sessionId === sessionId &&
            accept(message.params)) {
          clearTimeout(timer);
          listeners.delete(listener);
          resolve(message.params);
        }
      };
      listeners.add(listener);
    });
  }

  await send('Browser.getVersion');

  return {
    // A new tab that loads `url`, watched from before its first request.
    // Its `requests` lists every request the page's loader saw ({url, type},
    // and `blocked` with the reason when the browser refused it), and
    // `problems` every console error, CSP violation and uncaught exception.
    // `before` is a script that runs in the page before the page's own.
    async open(url, {before} = {}) {
      const {targetId} = await send('Target.createTarget', {url: 'about:blank'});
      const {sessionId} = await send('Target.attachToTarget', {targetId, flatten: true});
      const tab = {
        targetId,
        sessionId,
        requests: [],
        problems: [],
        send: (method, params) => send(method, params, sessionId),
        async evaluate(expression) {
          const result = await send('Runtime.evaluate',
              {expression, awaitPromise: true, returnByValue: true}, sessionId);
          if (result.exceptionDetails) {
            const details = result.exceptionDetails;
            throw new Error(`in the page: ${details.exception?.description || details.text}`);
          }
          return result.result.value;
        },
        close: () => send('Target.closeTarget', {targetId}),
      };
      const byId = new Map();
      listeners.add((message) => {
        if (message.sessionId !== sessionId) return;
        const params = message.params;
        if (message.method === 'Network.requestWillBeSent') {
          const request = {url: params.request.url, type: params.type};
          byId.set(params.requestId, request);
          tab.requests.push(request);
        } else if (message.method === 'Network.loadingFailed' && params.blockedReason &&
            byId.has(params.requestId)) {
          byId.get(params.requestId).blocked = params.blockedReason;
        } else if (message.method === 'Runtime.exceptionThrown') {
          tab.problems.push('exception: ' + (params.exceptionDetails.exception?.description ||
              params.exceptionDetails.text));
        } else if (message.method === 'Log.entryAdded' && params.entry.level === 'error') {
          tab.problems.push(`${params.entry.source}: ${params.entry.text}`);
        } else if (message.method === 'Runtime.consoleAPICalled' && params.type === 'error') {
          tab.problems.push('console: ' + params.args.map((arg) => arg.value ?? arg.description).join(' '));
        }
      });
      await tab.send('Network.enable');
      await tab.send('Page.enable');
      await tab.send('Runtime.enable');
      await tab.send('Log.enable');
      if (before) await tab.send('Page.addScriptToEvaluateOnNewDocument', {source: before});
      const loaded = waitFor('Page.loadEventFired', sessionId);
      await tab.send('Page.navigate', {url});
      await loaded;
      return tab;
    },

    async close() {
      try {
        await send('Browser.close');
      } catch (error) {
        // It may end before it answers.
      }
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// The URLs of the requests that pages made, from Chromium's net log: every
// request its network stack started for a page (Chromium's own, such as its
// update checks, carry no page origin and are left out).
export function pageRequestsInNetLog(path) {
  const log = JSON.parse(readFileSync(path, 'utf8'));
  const types = Object.fromEntries(
      Object.entries(log.constants.logEventTypes).map(([name, number]) => [number, name]));
  const urls = [];
  for (const event of log.events || []) {
    const params = event.params || {};
    if (types[event.type] === 'URL_REQUEST_START_JOB' && params.url &&
        params.initiator !== 'not an origin') {
      urls.push(params.url);
    }
  }
  return urls;
}
