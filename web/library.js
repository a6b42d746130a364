// JavaScript that SDL's Emscripten backend calls by name but does not pull into the link itself.
mergeInto(LibraryManager.library, {
  rovaro_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  rovaro_sdl_needs: function () {},
});
