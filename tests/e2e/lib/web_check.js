// Drives the browser build in headless Chromium for tests/e2e/web.sh.
// usage: node web_check.js BASE_URL OUT_DIR
// Writes into OUT_DIR: run.log, level.png, before.sqlite (the save after the autoplay run),
// after.sqlite (the save as a reloaded page finds it), touch.log, keys.log, rebind.log,
// keys.sqlite (the save after a key was moved), rebound.log (the page loaded again after it),
// figures.txt.
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser } = require('./browser.js');

const [base, out] = process.argv.slice(2);
const SAVE = '/save/crashwave/prefs.sqlite';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Lines of the page's console, and a way to wait for one.
class Console {
  constructor(browser, file) {
    this.lines = [];
    this.file = file;
    this.start = Date.now();
    browser.onConsole((text, type) => {
      const line = type === 'error' || type === 'warning' ? '[' + type + '] ' + text : text;
      this.lines.push({ text, at: Date.now() });
      fs.appendFileSync(this.file, line + '\n');
    });
  }
  reset(file) { this.lines = []; this.file = file; this.start = Date.now(); }
  async waitFor(test, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const hit = this.lines.find((l) => test(l.text));
      if (hit) return hit;
      if (Date.now() > deadline) throw new Error('no console line ' + what + ' within ' + seconds + ' s');
      await sleep(100);
    }
  }
}

async function saveFile(browser, file) {
  // The save is written when the page says no write is pending any more.
  for (let i = 0; i < 100; ++i) {
    if (await browser.evaluate('Module.saveWrites > 0 && !Module.savePending')) break;
    await sleep(100);
  }
  // The store and its write-ahead log, where the latest commits are.
  for (const suffix of ['', '-wal']) {
    const data = await browser.evaluate(`(() => {
      if (!FS.analyzePath('${SAVE}${suffix}').exists) return null;
      const bytes = FS.readFile('${SAVE}${suffix}');
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    })()`);
    if (data !== null) fs.writeFileSync(file + suffix, Buffer.from(data, 'base64'));
  }
}

// Writes a PNG of the page; returns the share of its pixels that are grass green, measured by the
// page itself (a blank canvas, the menu or an error message has next to none; the level has lots).
async function screenshot(browser, file) {
  const shot = await browser.page('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  return browser.evaluate(`new Promise((resolve) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      let green = 0;
      for (let i = 0; i < px.length; i += 4) if (px[i + 1] > px[i] + 20 && px[i + 1] > px[i + 2] + 20) ++green;
      resolve(green / (px.length / 4));
    };
    img.src = 'data:image/png;base64,${shot.data}';
  })`);
}

async function touch(browser, type, x, y) {
  await browser.page('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
}

(async () => {
  const browser = await Browser.launch({ log: (l) => fs.appendFileSync(path.join(out, 'chromium.log'), l + '\n') });
  const figures = [];
  try {
    // 1. The autoplay run: its lines through the wave's success, a picture of the level.
    const con = new Console(browser, path.join(out, 'run.log'));
    await browser.page('Page.navigate', { url: base + '?autoplay&seed=1&log' });
    const first = await con.waitFor((t) => t.startsWith('crashwave page: first frame after'), 120, 'of the first frame');
    figures.push('first menu frame: ' + first.text.replace(/\D+(\d+).*/, '$1') + ' ms after the page started');
    await con.waitFor((t) => t === 'Started Game', 120, '"Started Game"');
    await sleep(3000);
    const green = await screenshot(browser, path.join(out, 'level.png'));
    figures.push('level screenshot: ' + Math.round(green * 100) + '% grass');
    if (green < 0.2) throw new Error('the screenshot shows no level (' + Math.round(green * 100) + '% grass)');
    // Frame times in the page: the game's frame callback, timed around each call.
    await browser.evaluate(`(() => { const t = Module.frameTimes = []; let s = 0;
      Module.preMainLoop = () => { s = performance.now(); };
      Module.postMainLoop = () => { t.push(performance.now() - s); }; })()`);
    await sleep(10000);
    const times = await browser.evaluate('Module.frameTimes.slice()');
    times.sort((a, b) => a - b);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    figures.push(`Farmland wave 1 frame callback: mean ${mean.toFixed(2)} ms, median ` +
                 `${times[times.length >> 1].toFixed(2)} ms over ${times.length} frames`);
    await con.waitFor((t) => t === 'Finished Game With Success', 300, '"Finished Game With Success"');
    await saveFile(browser, path.join(out, 'before.sqlite'));

    // 2. A reload finds the save in IndexedDB (the page's memory starts empty).
    con.reset(path.join(out, 'reload.log'));
    await browser.page('Page.navigate', { url: base + '?log' });
    await con.waitFor((t) => t.startsWith('crashwave page: first frame after'), 120, 'of the first frame after the reload');
    await saveFile(browser, path.join(out, 'after.sqlite'));
    // The canvas follows the page: an upright phone of 390 x 844 points at 2 pixels a point.
    await browser.page('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
    await sleep(1500);
    await screenshot(browser, path.join(out, 'phone.png'));
    const canvas = await browser.evaluate('[Module.canvas.width, Module.canvas.height].join("x")');
    figures.push('upright phone page: canvas ' + canvas);
    if (canvas !== '780x1688') throw new Error('the canvas is ' + canvas + ' on a 390x844 page at 2x, not 780x1688');
    await browser.page('Emulation.clearDeviceMetricsOverride');

    // 3. Touch: the on-screen gas pedal, held by a finger, drives the car forward.
    const runScripted = async (name, script) => {
      con.reset(path.join(out, name + '.log'));
      const { identifier } = await browser.page('Page.addScriptToEvaluateOnNewDocument', { source: `
        Object.defineProperty(window, 'Module', { configurable: true, set(m) {
          m.preRun.push(() => FS.writeFile('/run.script', ${JSON.stringify(script)}));
          Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
        } });` });
      await browser.page('Page.navigate', { url: base + '?scene=Farmland&seed=1&log&script=/run.script' });
      await con.waitFor((t) => t.startsWith('@VehicleController Transform.position'), 60, 'of the first position');
      await browser.page('Page.removeScriptToEvaluateOnNewDocument', { identifier });
    };
    const secondPosition = () => con.waitFor(
        (t) => con.lines.filter((l) => l.text.startsWith('@VehicleController')).length >= 2, 30, 'of the second position');
    await runScripted('touch', '0.5 click HUD/Entrance/Start\n5 print @VehicleController Transform.position\n' +
                               '11 print @VehicleController Transform.position\n');
    const [w, h] = await browser.evaluate('[innerWidth, innerHeight]');
    const u = Math.min(w, h) * 0.2, m = u * 0.25;
    const gas = [w - m - u * 0.4, h - m - u * 0.75];  // the pedal's centre (TouchControls)
    const sound = 'Module.audioContexts.map((c) => c.state).join(",")';
    const soundBefore = await browser.evaluate(sound);
    await touch(browser, 'touchStart', ...gas);
    for (let i = 0; i < 30; ++i) { await sleep(100); await touch(browser, 'touchMove', ...gas); }
    await touch(browser, 'touchEnd');
    await sleep(500);
    const soundAfter = await browser.evaluate(sound);
    figures.push('sound: ' + soundBefore + ' before the first touch, ' + soundAfter + ' after it');
    if (soundAfter !== 'running') throw new Error('sound did not start on the first touch: ' + soundAfter);
    // A hidden tab is silent, and its sound goes on when it shows again.
    const showPage = (state) => browser.evaluate(`Object.defineProperty(document, 'visibilityState',
        { configurable: true, get: () => '${state}' }); document.dispatchEvent(new Event('visibilitychange'))`);
    await showPage('hidden');
    await sleep(300);
    const soundHidden = await browser.evaluate(sound);
    await showPage('visible');
    await sleep(300);
    const soundShown = await browser.evaluate(sound);
    figures.push('sound: ' + soundHidden + ' while the page is hidden, ' + soundShown + ' when it shows again');
    if (soundHidden !== 'suspended' || soundShown !== 'running')
      throw new Error('the sound of a hidden page: ' + soundHidden + ', then ' + soundShown);
    await secondPosition();
    figures.push('touch: gas pedal held at ' + gas.map(Math.round).join(',') + ' on a ' + w + 'x' + h + ' page');

    // The key a French keyboard prints Z on, where others have W, drives, and the hint names it Z.
    // Then the pause menu's switch takes the page fullscreen, as a click on it soon after a
    // player's gesture does (a browser refuses fullscreen to a page nobody touched).
    const fullscreenSwitch = 'HUD/Options/Settings/Fullscreen';
    await runScripted('keys', '0.5 click HUD/Entrance/Start\n5 print @VehicleController Transform.position\n' +
                              '9 print HUD/GamePlay/ControlsHint/Panel/Label Text.text\n' +
                              '9 print @VehicleController Transform.position\n' +
                              '10 click HUD/GamePlay/Pause\n11 print ' + fullscreenSwitch + '/Label Text.text\n' +
                              '12 click ' + fullscreenSwitch + '\n14 print ' + fullscreenSwitch + '/Label Text.text\n');
    const key = (type) => browser.page('Input.dispatchKeyEvent',
                                       { type, code: 'KeyW', key: 'z', text: type === 'keyDown' ? 'z' : undefined });
    await key('keyDown');
    await sleep(2000);
    await key('keyUp');
    await secondPosition();
    figures.push('keys: the French Z held for 2 s');
    // The mouse's cursor hid while the key drove, and the mouse brings it back.
    const cursor = () => browser.evaluate('document.querySelector("#canvas").style.cursor');
    const cursorWhileDriving = await cursor();
    await browser.page('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 20, y: 20 });
    await sleep(300);
    const cursorAfterMouse = await cursor();
    figures.push('cursor: "' + cursorWhileDriving + '" while driving by keys, "' + cursorAfterMouse + '" after the mouse moved');
    if (cursorWhileDriving !== 'none' || cursorAfterMouse !== '')
      throw new Error('the cursor over the canvas: ' + cursorWhileDriving + ', then ' + cursorAfterMouse);
    const label = (n) => con.waitFor(
        (t) => con.lines.filter((l) => l.text.startsWith(fullscreenSwitch + '/Label')).length >= n, 30, 'of the switch\'s label');
    await label(1);
    await browser.page('Runtime.evaluate', { expression: '0', userGesture: true });  // the player's gesture
    await label(2);
    const fullscreen = await browser.evaluate('document.fullscreenElement === document.documentElement');
    figures.push('fullscreen: the page is fullscreen after the switch: ' + fullscreen);
    if (!fullscreen) throw new Error('the pause menu\'s switch did not take the page fullscreen');

    // A key moved in the pause menu's controls: the key I, chosen for driving, is named on the
    // panel, and the save keeps the map.
    const driveKey = 'HUD/Options/Controls/Drive/Key/Label Text.text = ';
    await runScripted('rebind', '0.5 click HUD/Entrance/Start\n1 print @VehicleController Transform.position\n' +
                                '6 click HUD/GamePlay/Pause\n7 click HUD/Options/Settings/ControlsButton\n' +
                                '8 click HUD/Options/Controls/Drive/Key\n8.5 print ' + driveKey.split(' ')[0] + ' Text.text\n' +
                                '11 print ' + driveKey.split(' ')[0] + ' Text.text\n');
    await con.waitFor((t) => t === driveKey + 'PRESS A KEY', 30, 'of the panel asking for a key');
    for (const type of ['keyDown', 'keyUp'])
      await browser.page('Input.dispatchKeyEvent', { type, code: 'KeyI', key: 'i', text: type === 'keyDown' ? 'i' : undefined });
    await con.waitFor((t) => t === driveKey + 'I', 30, 'of the panel naming I');
    await saveFile(browser, path.join(out, 'keys.sqlite'));
    figures.push('controls: I chosen for driving in the pause menu');
    // The page loaded again keeps the key: the driving hint names I.
    const hint = 'HUD/GamePlay/ControlsHint/Panel/Label Text.text = ';
    await runScripted('rebound', '0.5 click HUD/Entrance/Start\n1 print @VehicleController Transform.position\n' +
                                 '2 print ' + hint.split(' ')[0] + ' Text.text\n');
    const shownHint = (await con.waitFor((t) => t.startsWith(hint), 30, 'of the driving hint after the reload')).text;
    figures.push('controls: after a reload the hint reads ' + JSON.stringify(shownHint.slice(hint.length)));
    if (!shownHint.includes('I  drive')) throw new Error('the key chosen was lost on reload: ' + shownHint);

    // 4. A browser without WebGL 2 gets told so, and the game is not started.
    const plain = await Browser.launch({ extraFlags: ['--disable-webgl'] });
    try {
      await plain.page('Page.navigate', { url: base });
      await sleep(2000);
      const text = await plain.evaluate('document.body.innerText');
      figures.push('without WebGL 2 the page says: ' + text.trim().split('\n')[0]);
      if (!/needs WebGL 2/.test(text)) throw new Error('no WebGL 2 message without WebGL: ' + text);
    } finally {
      await plain.close();
    }
  } finally {
    fs.writeFileSync(path.join(out, 'figures.txt'), figures.join('\n') + '\n');
    await browser.close();
  }
})().catch((e) => {
  console.error('web_check: ' + e.message);
  process.exit(1);
});
