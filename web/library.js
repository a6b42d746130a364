// JavaScript that SDL's Emscripten backend calls by name but does not pull into the link itself.
mergeInto(LibraryManager.library, {
  rovaro_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  rovaro_sdl_needs: function () {},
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
