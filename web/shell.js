// The page around the game: options from the query string, load progress, the save in
// IndexedDB, and a clear message when the browser cannot run the game.
'use strict';
(function () {
  const message = document.getElementById('message');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');

  function show(text, progress) {
    status.classList.remove('hidden');
    message.textContent = text;
    document.getElementById('bar').classList.toggle('hidden', progress === undefined);
    if (progress !== undefined) fill.style.width = Math.round(progress * 100) + '%';
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    show('Crashwave needs WebGL 2, which this browser does not offer (or has switched off). ' +
         'Try a current Chrome, Firefox or Safari, with hardware acceleration on.');
    console.error('crashwave page: no WebGL 2');
    return;
  }

  // ?autoplay&seed=1&scene=Farmland -> --autoplay --seed 1 --scene Farmland
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  // The save directory is loaded from IndexedDB before the game starts and written back after
  // every commit the game makes (the game tells us through saveChanged). Writes never overlap:
  // a change during a write is written right after it.
  const SAVE = '/save';
  let writing = false, again = false;
  function writeSave() {
    if (writing) { again = true; return; }
    writing = true;
    Module.savePending = true;
    FS.syncfs(false, (error) => {
      writing = false;
      if (error) console.error('crashwave page: cannot write the save to IndexedDB: ' + error);
      else Module.saveWrites++;
      if (again) { again = false; writeSave(); } else Module.savePending = false;
    });
  }

  // Browsers start sound only from a user's gesture, and a touch counts when the finger lifts
  // (emscripten's OpenAL tries on touchstart, which is too early): every audio context the game
  // makes is resumed on the first gesture that counts.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = window.webkitAudioContext = class extends NativeAudioContext {
      constructor(...a) { super(...a); audioContexts.push(this); }
    };
  }
  const resumeAudio = () => {
    for (const c of audioContexts) if (c.state === 'suspended') c.resume().catch(() => {});
  };
  for (const e of ['touchend', 'pointerup', 'mousedown', 'keydown']) document.addEventListener(e, resumeAudio, true);
  // A hidden tab gets no frames, and the sound the game last asked for would stutter on in it: the
  // contexts that were playing are suspended while the page is hidden, and go on when it shows.
  let suspendedWhileHidden = [];
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      suspendedWhileHidden = audioContexts.filter((c) => c.state === 'running');
      for (const c of suspendedWhileHidden) c.suspend().catch(() => {});
    } else {
      for (const c of suspendedWhileHidden) c.resume().catch(() => {});
      suspendedWhileHidden = [];
    }
  });

  const started = performance.now();
  let ended = false, lastError = '';
  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => { console.error(text); lastError = lastError || text; },
    audioContexts,
    saveWrites: 0,
    savePending: false,
    saveChanged: () => setTimeout(writeSave, 0),
    preRun: [() => {
      ENV.XDG_DATA_HOME = SAVE;  // the store's default place becomes /save/crashwave
      FS.mkdir(SAVE);
      FS.mount(IDBFS, {}, SAVE);
      addRunDependency('save');
      FS.syncfs(true, (error) => {
        if (error) console.error('crashwave page: cannot read the save from IndexedDB: ' + error);
        removeRunDependency('save');
      });
    }],
    postRun: [() => {
      if (ended) return;  // main ended the program (bad options, say): its message stays
      status.classList.add('hidden');
      requestAnimationFrame(() => console.log('crashwave page: first frame after ' +
                                              Math.round(performance.now() - started) + ' ms'));
    }],
    setStatus: (text) => {
      if (!text) return;
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      show('Loading Crashwave...', m ? Number(m[1]) / Number(m[2]) : undefined);
    },
    onExit: (code) => {
      if (ended) return;  // emscripten may report the same end twice
      ended = true;
      console.log('crashwave page: the game ended with status ' + code);
      show(code === 0 ? 'The game has ended.' : 'The game stopped: ' + (lastError || 'see the console.'));
    },
    onAbort: (what) => show('The game stopped with an error: ' + what),
  };
  window.addEventListener('error', (e) => show('The game stopped with an error: ' + e.message));

  const script = document.createElement('script');
  script.src = 'crashwave.js';
  document.body.appendChild(script);
})();
