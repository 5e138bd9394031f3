// Runs before the program: the save store from IndexedDB, the save lock between tabs, the
// settings and the script beside the page, and the page's side of saving, the back button, page
// hiding and the music fetched after the first screen. The program reads Module.hvPage.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var query = new URLSearchParams(location.search);
  var data = query.get('data') || 'default';
  // The languages the browser asks for, first choice first: the game speaks the first it ships.
  var languages = navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language || ''];
  var page = Module.hvPage = { dataDir: '', script: '', scriptDir: '/page', settings: '', error: '',
                               languages: Array.prototype.join.call(languages, '\n'),
                               lang: query.get('lang') || '', secondTab: false, syncing: false,
                               again: false, timer: 0 };
  FS.mkdir('/page');
  if (!/^[A-Za-z0-9_-]{1,64}$/.test(data)) {
    page.error = '?data= takes 1 to 64 letters, digits, "-" or "_"';
    return;
  }
  if (page.lang && !/^[A-Za-z_-]{1,16}$/.test(page.lang)) {
    page.error = '?lang= takes a language code such as de or pt_BR, "system" or "pseudo"';
    return;
  }
  // Each store is its own IndexedDB database (named after its folder).
  page.dataDir = '/saves/' + data;
  FS.mkdir('/saves');
  FS.mkdir(page.dataDir);
  FS.mount(IDBFS, {}, page.dataDir);

  // Saves reach IndexedDB shortly after every write into the store's folder (the store, the
  // journal, the thumbnails), one sync at a time; the log and the analytics lines ride along.
  Module.hvSync = function () {
    if (page.secondTab) return;
    if (page.syncing) { page.again = true; return; }
    page.syncing = true;
    FS.syncfs(false, function (error) {
      page.syncing = false;
      if (error) console.warn('hueville: saving to IndexedDB failed: ' + error);
      if (page.again) { page.again = false; Module.hvSync(); }
    });
  };
  var quiet = /\/(log(\.1)?\.txt|analytics\.jsonl)$/;
  function noteWrite(path) {
    if (!path || path.indexOf(page.dataDir + '/') !== 0 || quiet.test(path) || page.timer) return;
    page.timer = setTimeout(function () { page.timer = 0; Module.hvSync(); }, 100);
  }
  ['write', 'truncate', 'ftruncate', 'unlink', 'rmdir', 'close'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (target) {
      var result = original.apply(this, arguments);
      noteWrite(typeof target === 'string' ? target : target && target.path);
      return result;
    };
  });
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    noteWrite(to);
    return result;
  };

  addRunDependency('hueville-page');
  var steps = [];
  // The first tab of a store holds its lock for as long as it is open; a second one saves nothing.
  steps.push(new Promise(function (resolve) {
    if (!navigator.locks) { resolve(); return; }
    navigator.locks.request('hueville-saves-' + data, { ifAvailable: true }, function (lock) {
      if (!lock) { page.secondTab = true; resolve(); return; }
      resolve();
      return new Promise(function () {});
    });
  }));
  steps.push(new Promise(function (resolve) {
    FS.syncfs(true, function (error) {
      if (error) console.warn('hueville: reading the saves from IndexedDB failed: ' + error);
      resolve();
    });
  }));
  // The settings beside the page, in the format of --config. The catalogue is the page's own
  // (catalogue/ beside it) unless they name another; an address relative to the page is made whole.
  steps.push(fetch('settings.json', { cache: 'no-cache' }).then(function (response) {
    return response.ok ? response.text() : '{}';
  }).then(function (text) {
    var settings;
    try { settings = JSON.parse(text); } catch (e) { settings = null; }
    if (settings && typeof settings === 'object' && !Array.isArray(settings)) {
      var game = settings.game = settings.game || {};
      if (typeof game === 'object' && (game.jsonUrl === undefined || typeof game.jsonUrl === 'string'))
        game.jsonUrl = new URL(game.jsonUrl || 'catalogue/catalogue.json', location.href).href;
      text = JSON.stringify(settings);
    }
    FS.writeFile('/page/settings.json', text);
    page.settings = '/page/settings.json';
  }).catch(function () {}));
  var script = query.get('script');
  if (script) {
    steps.push(fetch(script, { cache: 'no-cache' }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    }).then(function (text) {
      FS.writeFile('/page/script.txt', text);
      page.script = '/page/script.txt';
    }).catch(function (e) { page.error = 'cannot read the script ' + script + ': ' + e.message; }));
  }
  Promise.all(steps).then(function () { removeRunDependency('hueville-page'); });

  // The browser's back button is the back key: the page keeps one entry of its own in the history
  // and puts it back after each press, until the game leaves (the back key on a bare home screen).
  var leaving = false;
  history.pushState({ hueville: true }, '');
  window.addEventListener('popstate', function () {
    if (leaving) return;
    history.pushState({ hueville: true }, '');
    Module._hv_page_back();
  });
  Module.hvLeave = function () {
    leaving = true;
    history.go(-2);
    // Opened with nothing before it, the page stays: its back button is the back key again.
    setTimeout(function () { leaving = false; }, 1000);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module._hv_page_hidden();
  });
  window.addEventListener('pagehide', function () { Module._hv_page_hidden(); });
  window.addEventListener('resize', function () { Module._hv_page_resized(); });
  // Runs fn once every write of the store's folder has reached IndexedDB (a script's verdict waits
  // for it, so that a reload right after it finds everything).
  Module.hvAfterSync = function (fn) {
    (function check() {
      if (page.timer || page.syncing) setTimeout(check, 20); else fn();
    })();
  };
  // Files of the page's file system (a script's screenshot, a benchmark's picture), for tests.
  Module.hvReadFile = function (path) { return FS.readFile(path); };
  Module.hvWriteFile = function (path, bytes) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(bytes));
  };
  // The code's memory, for benchmarks.
  Module.hvHeapBytes = function () { return HEAP8.length; };
  // Runs automation text in the running page; the result goes to the title.
  Module.hvRunScript = function (text) { Module.ccall('hv_page_run_script', null, ['string'], [text]); };
});
