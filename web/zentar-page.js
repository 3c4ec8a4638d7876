// The page around ZENTAR: starts the program with what the page's address gives it (the command
// line and the environment), keeps its save files in the browser's storage (IndexedDB), shows its
// screen on the canvas, plays its speaker through WebAudio, and hands its printed pages to the
// browser as downloads. The program's side is platform/web/ of the source tree.
'use strict';
(function () {
  const kHome = '/home/web_user';
  // The save files' directory: the program's own data directory under the home directory.
  const kSaveDirectory = kHome + '/.local/share/zentar';
  // The program's current directory: prints, a script and its snapshots are kept here.
  const kWorkDirectory = kHome + '/files';

  const canvas = document.getElementById('screen');
  const frame = document.getElementById('frame');
  const status = document.getElementById('status');
  const output = document.getElementById('output');
  const notices = document.getElementById('notices');
  const drawing = canvas.getContext('2d', { alpha: false });

  // The address: ?args=-s+-v&ZENTAR_CLOCK=2027-01-15+23:30:00&ZENTAR_SCRIPT=demo.zs
  const address = new URLSearchParams(location.search);
  const args = (address.get('args') || '').split(/\s+/).filter((word) => word !== '');
  const environment = {};
  for (const [name, value] of address) {
    if (name !== 'args' && /^[A-Z][A-Z0-9_]*$/.test(name)) environment[name] = value;
  }

  let resized = true;
  let audio = null;
  let soundUntil = 0;
  let syncing = false;
  let syncAgain = false;

  function notice(text) {
    const line = document.createElement('div');
    line.textContent = text;
    notices.appendChild(line);
    page.notices.push(text);
  }

  function show(line) {
    output.textContent += line + '\n';
    page.output.push(line);
  }

  const page = {
    // What a test reads: the page's notices, the program's output lines, the downloads handed
    // to the browser, the speaker's notes played, how often the save files were stored, the exit
    // status once it has ended, and when the program started and showed its first picture
    // (milliseconds since navigation).
    notices: [],
    output: [],
    downloads: [],
    tones: 0,
    stored: 0,
    exitStatus: null,
    startedAt: null,
    firstPictureAt: null,

    showPicture(pixels, width, height, left, top, cssWidth, cssHeight) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      canvas.style.left = left + 'px';
      canvas.style.top = top + 'px';
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
      drawing.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
      if (page.firstPictureAt === null) page.firstPictureAt = performance.now();
    },
    frameWidth: () => frame.clientWidth,
    frameHeight: () => frame.clientHeight,
    canvasLeft: () => canvas.getBoundingClientRect().left,
    canvasTop: () => canvas.getBoundingClientRect().top,
    takeResized() {
      const was = resized;
      resized = false;
      return was;
    },
    setTitle(title) {
      document.title = title;
    },
    notice,
    // The PC's speaker: a square wave, each note after the last. Browsers let a page make sound
    // only after the user's first key or click.
    tone(hertz, milliseconds) {
      if (audio === null || audio.state !== 'running') return;
      const start = Math.max(audio.currentTime, soundUntil);
      const end = start + milliseconds / 1000;
      const oscillator = audio.createOscillator();
      const volume = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = hertz;
      volume.gain.value = 0.08;
      oscillator.connect(volume).connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(end);
      soundUntil = end;
      page.tones += 1;
    },
    toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else {
        frame.requestFullscreen().catch(() => notice('The browser did not allow fullscreen.'));
      }
    },
    // A printed page, handed to the browser as a file to download.
    download(path) {
      const data = Module.FS.readFile(path);
      const name = path.slice(path.lastIndexOf('/') + 1);
      const type = name.endsWith('.pdf') ? 'application/pdf' : 'image/png';
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([data], { type }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      page.downloads.push({ name, size: data.length });
      notice('Printed: ' + name + ' (downloaded)');
    },
    // Stores the save files in the browser's storage, one store at a time.
    persist() {
      if (syncing) {
        syncAgain = true;
        return;
      }
      syncing = true;
      Module.FS.syncfs(false, (error) => {
        syncing = false;
        if (error) {
          notice('The save files could not be stored in the browser: ' + error);
        } else {
          page.stored += 1;
        }
        if (syncAgain) {
          syncAgain = false;
          page.persist();
        }
      });
    },
  };

  new ResizeObserver(() => {
    resized = true;
    if (Module.zentarWake) Module.zentarWake();
  }).observe(frame);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  document.getElementById('fullscreen').addEventListener('click', () => {
    page.toggleFullscreen();
    canvas.focus();
  });
  const startSound = () => {
    if (audio === null && window.AudioContext) audio = new AudioContext();
    if (audio !== null && audio.state === 'suspended') audio.resume();
  };
  document.addEventListener('keydown', startSound, true);
  document.addEventListener('mousedown', startSound, true);
  document.addEventListener('visibilitychange', () => {
    if (Module.zentarWake) Module.zentarWake();
  });

  // A script named in the address is a file served beside the page, named without a directory.
  async function fetchScript(name) {
    if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name)) {
      throw new Error('ZENTAR_SCRIPT must name a file beside the page, not ' + name);
    }
    const answer = await fetch(name);
    if (!answer.ok) throw new Error('the script ' + name + ' cannot be fetched: ' + answer.status);
    Module.FS.writeFile(kWorkDirectory + '/' + name, new Uint8Array(await answer.arrayBuffer()));
  }

  window.Module = {
    zentarPage: page,
    canvas,
    print: show,
    printErr: show,
    preRun: [
      () => {
        const FS = Module.FS;
        FS.mkdirTree(kSaveDirectory);
        FS.mkdirTree(kWorkDirectory);
        FS.chdir(kWorkDirectory);
        Object.assign(Module.ENV, environment);
        FS.mount(Module.IDBFS, {}, kSaveDirectory);
        Module.addRunDependency('zentar-save-files');
        FS.syncfs(true, (error) => {
          if (error) notice('The save files could not be read from the browser: ' + error);
          Module.removeRunDependency('zentar-save-files');
        });
        if (environment.ZENTAR_SCRIPT) {
          Module.addRunDependency('zentar-script');
          fetchScript(environment.ZENTAR_SCRIPT)
            .catch((error) => notice(String(error.message || error)))
            .finally(() => Module.removeRunDependency('zentar-script'));
        }
      },
    ],
    onRuntimeInitialized() {
      status.textContent = '';
      page.startedAt = performance.now();
      canvas.focus();
      Module.callMain(args);
    },
    onExit(code) {
      page.exitStatus = code;
      document.title = 'ZENTAR';
      status.textContent = 'ZENTAR has ended (exit status ' + code + '). Reload the page to start it again.';
    },
    onAbort(what) {
      status.textContent = 'ZENTAR has stopped: ' + what;
    },
  };
})();
