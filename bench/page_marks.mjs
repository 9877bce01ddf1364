// Marks of a page's start, ms from navigation, into window.parukemu2Marks: the HTML parsed, the face ready,
// the program's download asked for and answered, the program compiled, the first text painted (where the
// engine reports it), the game shown and the title drawn (red letters on the canvas). A script's text, for a
// page's head (the tests' server's `head`) or a driver's script run before the page's own.
export const MARKS = `(function () {
  var marks = window.parukemu2Marks = {};
  var mark = function (name, at) { if (!(name in marks)) marks[name] = at === undefined ? performance.now() : at; };
  document.addEventListener("DOMContentLoaded", function () {
    mark("html parsed");
    document.fonts.ready.then(function () { mark("face ready"); });
  });
  if (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes && PerformanceObserver.supportedEntryTypes.indexOf("paint") >= 0)
    new PerformanceObserver(function (list) {
      list.getEntries().forEach(function (entry) { if (entry.name === "first-contentful-paint") mark("first text", entry.startTime); });
    }).observe({ type: "paint", buffered: true });
  var instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function () { mark("program compiled"); return instantiate.apply(WebAssembly, arguments); };
  var look = function () {
    var canvas = document.getElementById("game");
    if (window.Parukemu2Download && !marks["download asked"]) {
      mark("download asked");
      window.Parukemu2Download.then(function () { mark("program's answer"); });
    }
    if (canvas && document.body.classList.contains("playing")) {
      mark("game shown");
      var data = canvas.getContext("2d", { alpha: false }).getImageData(0, 0, canvas.width, canvas.height / 2).data;
      for (var i = 0; i < data.length; i += 4)
        if (data[i] === 255 && data[i + 1] === 0 && data[i + 2] === 0) { mark("title drawn"); return; }
    }
    setTimeout(look, 2);  // finer than a frame, and as light
  };
  look();
})();`;

// The marks once the title is drawn (or after 5 s, without it).
export const marksOf = (page) => page.evaluate(async () => {
  for (let i = 0; i < 200 && !window.parukemu2Marks["title drawn"]; ++i)
    await new Promise((resolve) => setTimeout(resolve, 25));
  return window.parukemu2Marks;
});
