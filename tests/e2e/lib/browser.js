// A small Chrome DevTools Protocol client for the browser test: starts headless Chromium with
// the protocol on a pipe (no network port, no extra packages) and talks to one page.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Browser {
  static async launch({ width = 1280, height = 720, extraFlags = [], log = () => {} } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crashwave-chromium-'));
    const flags = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
      // WebGL 2 without a GPU: ANGLE on SwiftShader.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--window-size=' + width + ',' + height, ...extraFlags,
      '--remote-debugging-pipe', 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    const child = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    child.stderr.on('data', (d) => log('chromium: ' + d.toString().trim()));
    const b = new Browser(child, profile);
    const { targetInfos } = await b.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    if (!page) throw new Error('chromium opened no page');
    b.session = (await b.send('Target.attachToTarget', { targetId: page.targetId, flatten: true })).sessionId;
    await b.send('Page.enable', {}, b.session);
    await b.send('Runtime.enable', {}, b.session);
    return b;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = '';
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (msg.id && this.waiting.has(msg.id)) {
          const { resolve, reject, method } = this.waiting.get(msg.id);
          this.waiting.delete(msg.id);
          msg.error ? reject(new Error(method + ': ' + msg.error.message)) : resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg.method, msg.params);
        }
      }
    });
    child.on('exit', (code) => {
      for (const { reject } of this.waiting.values()) reject(new Error('chromium exited with ' + code));
      this.waiting.clear();
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }

  page(method, params = {}) { return this.send(method, params, this.session); }
  on(listener) { this.listeners.push(listener); }

  // Every console line of the page, as text.
  onConsole(listener) {
    this.on((method, p) => {
      if (method === 'Runtime.consoleAPICalled')
        listener(p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '), p.type);
      else if (method === 'Runtime.exceptionThrown')
        listener('page exception: ' + (p.exceptionDetails.exception?.description || p.exceptionDetails.text), 'error');
    });
  }

  async evaluate(expression) {
    const r = await this.page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('evaluate ' + expression + ': ' + r.exceptionDetails.text);
    return r.result.value;
  }

  async close() {
    try { await this.send('Browser.close'); } catch (e) { /* already gone */ }
    await new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve)));
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { Browser };
