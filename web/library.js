// JavaScript that SDL's Emscripten backend calls by name but does not pull into the link itself.
mergeInto(LibraryManager.library, {
  rovaro_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  rovaro_sdl_needs: function () {},
});

// Word boundaries for the game's line breaking, from the browser's segmenter (its dictionary
// knows Chinese and Japanese words): a 1 at each boundary, counted in code points.
mergeInto(LibraryManager.library, {
  rovaro_word_bounds: function (utf8, out, count) {
    if (typeof Intl === "undefined" || !Intl.Segmenter) return 0;
    var text = UTF8ToString(utf8);
    var at = 0;
    HEAPU8[out] = 1;
    for (var s of new Intl.Segmenter(undefined, { granularity: "word" }).segment(text)) {
      at += Array.from(s.segment).length;
      if (at <= count) HEAPU8[out + at] = 1;
    }
    return 1;
  },
});

// SDL sizes the canvas's backing store by the device pixel ratio. A phone's 3× costs the page more
// than twice the drawing of 2× for a picture no one can tell apart at arm's length, so the page
// caps it (Module.rovaroMaxPixelRatio, 2 unless ?dpr= says otherwise).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: "d",
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    var cap = Module["rovaroMaxPixelRatio"] || 2;
    return Math.min(ratio, cap);
  },
});
