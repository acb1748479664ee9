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

  var storage = { busy: false, again: false, writes: 0, error: null, loaded: false };
  Module["oatvaleStorage"] = storage;
  // One write at a time; a request during a write runs once more after it.
  Module["oatvaleSyncStorage"] = function () {
    if (!storage.loaded) return;  // never overwrite what could not be read
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    FS.syncfs(false, function (err) {
      storage.busy = false;
      if (err) {
        storage.error = String(err);
        console.error("oatvale: cannot write the browser storage: " + err);
      } else {
        storage.writes++;
      }
      if (storage.again) { storage.again = false; Module["oatvaleSyncStorage"](); }
    });
  };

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

  function readStorage() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("oatvale-storage");
    FS.syncfs(true, function (err) {
      if (err) console.error("oatvale: cannot read the browser storage: " + err);
      else storage.loaded = true;
      removeRunDependency("oatvale-storage");
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) {
        console.log("oatvale: persistent storage " + (granted ? "granted" : "not granted"));
      });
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
