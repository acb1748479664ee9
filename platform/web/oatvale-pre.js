// Runs inside the module before the game: the page's address becomes the game's command line,
// a harness script named in it is fetched, and the data folder is mounted on IndexedDB and read
// back before main() runs. Only one tab of the site plays the farm: the others say so and never
// start (two would each load the farm and write their own over the other's).
//   index.html?script=URL   run the harness script at URL (fixed steps, as headless)
//   &dump=1                 print the state dump to the console when the run ends
//   &lang=ru &now=... &seed=N &dt=S &frames=N   as the desktop flags
//   &size=WxH               give the canvas exactly WxH pixels (scripts written for that size)
var Module = typeof Module != "undefined" ? Module : {};
(function () {
  var query = new URLSearchParams(typeof location != "undefined" ? location.search : "");
  var args = [];
  ["lang", "now", "seed", "dt", "frames", "size"].forEach(function (name) {
    if (query.has(name)) args.push("--" + name, query.get(name));
  });
  if (query.get("dump") === "1") args.push("--dump-state", "/tmp/state.json");
  var scriptUrl = query.get("script");
  if (scriptUrl) args.push("--script", "/tmp/harness-script.txt");
  Module["arguments"] = args;

  // problem: why nothing is kept (no IndexedDB, blocked, full, not answering); the game shows a line.
  var storage = { busy: false, again: false, writes: 0, error: null, loaded: false, problem: null, persisted: false };
  Module["oatvaleStorage"] = storage;
  // A write IndexedDB does not answer in this long is given up, so the next is not stuck behind it.
  var syncTimeoutMs = 8000;

  function reportStorageProblem(why) {
    storage.problem = why;
    console.error("oatvale: progress cannot be saved in this browser: " + why);
  }

  // One write at a time; a request during a write runs once more after it. Each request first
  // keeps the folder in localStorage too, at once: an IndexedDB write is asynchronous and dies
  // with the page, so a reload or a close right after a purchase finds the farm there.
  Module["oatvaleSyncStorage"] = function () {
    if (!storage.loaded) return;  // never overwrite what could not be read
    var taken = keepPending();
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    var settled = false;
    function finished(err) {
      if (settled) return;  // an answer after the timeout
      settled = true;
      clearTimeout(timer);
      storage.busy = false;
      if (err) {
        storage.error = String(err);
        reportStorageProblem("cannot write the browser storage: " + err);
      } else {
        storage.writes++;
        dropPending(taken);
        askToPersist();
      }
      if (storage.again) { storage.again = false; Module["oatvaleSyncStorage"](); }
    }
    var timer = setTimeout(function () {
      finished(new Error("no answer in " + syncTimeoutMs / 1000 + " s"));
    }, syncTimeoutMs);
    try {
      FS.syncfs(false, finished);
    } catch (e) {
      finished(e);
    }
  };

  // The copy in localStorage: the files a player would miss (the farm, the settings) as taken by
  // request `gen` of this page; the log, the analytics that only grow and the copies kept aside
  // stay in IndexedDB alone, so the copy stays small and is not taken for every file. It
  // goes once a write that began after it is in IndexedDB, so while it exists it is as new as
  // what IndexedDB holds or newer, and the next start puts it back (restorePending).
  var pendingKey = "oatvale-pending";
  var pageId = Date.now() + "-" + Math.random();
  var pendingTaken = 0;
  function keepPending() {
    var gen = ++pendingTaken;
    try {
      var files = {};
      keptFiles.forEach(function (path) { collectFile(path, files); });
      localStorage.setItem(pendingKey, JSON.stringify({ page: pageId, gen: gen, files: files }));
    } catch (e) {
      // Too big or refused: an older copy must not come back over what IndexedDB will hold.
      try { localStorage.removeItem(pendingKey); } catch (ignored) {}
    }
    return gen;
  }
  function dropPending(gen) {
    try {
      var kept = JSON.parse(localStorage.getItem(pendingKey) || "null");
      if (kept && kept.page === pageId && kept.gen <= gen) localStorage.removeItem(pendingKey);
    } catch (e) {}
  }
  var keptFiles = ["/data/saves/oatvaleSave.oatvale", "/data/settings.json"];
  function collectFile(path, files) {
    var found = FS.analyzePath(path);
    if (!found.exists || !FS.isFile(found.object.mode)) return;
    var bytes = FS.readFile(path), binary = "";
    for (var i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    files[path] = btoa(binary);
  }
  // True when a copy was put back (it is then written to IndexedDB as well).
  function restorePending() {
    var kept;
    try { kept = JSON.parse(localStorage.getItem(pendingKey) || "null"); } catch (e) { return false; }
    if (!kept || !kept.files) return false;
    Object.keys(kept.files).forEach(function (path) {
      var folder = path.slice(0, path.lastIndexOf("/"));
      FS.mkdirTree(folder);
      FS.writeFile(path, Uint8Array.from(atob(kept.files[path]), function (c) { return c.charCodeAt(0); }));
    });
    console.log("oatvale: the last save was put back from localStorage (" + Object.keys(kept.files).length + " files)");
    return true;
  }

  // After the first save that reached IndexedDB: the browser may then keep it under pressure.
  function askToPersist() {
    if (storage.persisted) return;
    storage.persisted = true;
    if (typeof navigator == "undefined" || !navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function (granted) {
      console.log("oatvale: persistent storage " + (granted ? "granted" : "not granted"));
    }, function () {});
  }

  // The canvas's drawing buffer: its CSS size times the device's pixel ratio, at most two (a phone's
  // GPU fills a 3x screen too slowly for a game, and text stays crisp at 2), or exactly ?size=WxH.
  // SDL sizes the buffer on its own at a resize; this runs after it, at the next frame, and says
  // whether the buffer was set (or may have been cleared) since it last ran. The pixel ratio is
  // read each frame: a new one (the page zoomed, another screen) comes without a resize.
  var maxPixelRatio = 2, fittedRatio = 0, resizedSinceFit = true;
  var fixedSize = /^(\d+)x(\d+)$/.exec(query.get("size") || "");
  if (typeof window != "undefined") window.addEventListener("resize", function () { resizedSinceFit = true; });
  Module["oatvaleFitCanvas"] = function () {
    var ratio = window.devicePixelRatio || 1;
    if (!resizedSinceFit && ratio === fittedRatio) return 0;
    resizedSinceFit = false;
    fittedRatio = ratio;
    var canvas = Module["canvas"], w, h;
    if (fixedSize) {
      w = Number(fixedSize[1]);
      h = Number(fixedSize[2]);
    } else {
      var box = canvas.getBoundingClientRect(), scale = Math.min(ratio, maxPixelRatio);
      w = Math.max(1, Math.round(box.width * scale));
      h = Math.max(1, Math.round(box.height * scale));
    }
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    return 1;
  };

  // Leaving the page (a reload, a close, the back/forward cache, a frozen tab): the game saves
  // without pausing, so a page that comes back just carries on; being hidden is the pause.
  function saveOnLeaving() {
    try {
      if (Module["_oatvale_save_now"]) Module["_oatvale_save_now"]();
    } catch (e) {
      console.error("oatvale: cannot save on leaving: " + e);
    }
  }
  if (typeof window != "undefined") {
    window.addEventListener("pagehide", saveOnLeaving);
    document.addEventListener("freeze", saveOnLeaving);
  }

  // Runs start() once this page holds the farm, for the page's whole life (the lock's promise
  // never settles). A browser without Web Locks starts at once, as before they were used.
  function whenTheOnlyTab(start) {
    var started = false;
    function startOnce() {
      if (!started) { started = true; start(); }
    }
    if (typeof navigator == "undefined" || !navigator.locks || !navigator.locks.request) return startOnce();
    navigator.locks.request("oatvale-farm", { ifAvailable: true }, function (lock) {
      if (!lock) return showOpenElsewhere();
      startOnce();
      return new Promise(function () {});
    }).catch(function (e) {
      console.warn("oatvale: no tab lock (" + e + "); starting anyway");
      startOnce();
    });
  }

  function showOpenElsewhere() {
    var language = query.get("lang") ||
        (typeof navigator != "undefined" && (navigator.languages && navigator.languages[0] || navigator.language)) || "";
    var text = /^ru/i.test(language) ? "Oatvale уже открыт в другой вкладке" : "Oatvale is open in another tab";
    console.warn("oatvale: " + text);
    var status = typeof document != "undefined" && document.getElementById("status");
    if (!status) return;
    status.textContent = text;
    status.dataset.problem = "1";  // stays up: the loading line never goes, the game never starts
    status.style.display = "block";
  }

  Module["preRun"] = (Module["preRun"] || []).concat([function () {
    addRunDependency("oatvale-tab");
    whenTheOnlyTab(function () {
      readStorage();
      fetchScript();
      removeRunDependency("oatvale-tab");
    });
  }]);

  // Without IndexedDB, or with it refused, the folder stays in memory: the game plays and says
  // that nothing is kept.
  function readStorage() {
    FS.mkdir("/data");
    var idb;
    try { idb = typeof indexedDB != "undefined" && indexedDB; } catch (e) { idb = null; }
    if (!idb) return reportStorageProblem("this browser has no IndexedDB");
    try {
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      return reportStorageProblem("cannot open the browser storage: " + e);
    }
    addRunDependency("oatvale-storage");
    var settled = false;
    function read(err) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (err) {
        reportStorageProblem("cannot read the browser storage: " + err);
      } else {
        storage.loaded = true;
        try {
          if (restorePending()) Module["oatvaleSyncStorage"]();
        } catch (e) {
          console.error("oatvale: cannot put back the last save: " + e);
        }
      }
      removeRunDependency("oatvale-storage");
    }
    var timer = setTimeout(function () { read(new Error("no answer in " + syncTimeoutMs / 1000 + " s")); }, syncTimeoutMs);
    try {
      FS.syncfs(true, read);
    } catch (e) {
      read(e);
    }
  }

  function fetchScript() {
    if (!scriptUrl) return;
    addRunDependency("oatvale-script");
    fetch(scriptUrl).then(function (r) {
      if (!r.ok) throw new Error(r.status + " " + r.statusText);
      return r.text();
    }).then(function (text) {
      FS.writeFile("/tmp/harness-script.txt", text);
      removeRunDependency("oatvale-script");
    }).catch(function (e) {
      // No file: the game stops with its own "cannot read" reason and exit code 2.
      console.error("oatvale: cannot fetch the script " + scriptUrl + ": " + e);
      removeRunDependency("oatvale-script");
    });
  }
})();
