// The page's side of the web front end (platform/web/web_display.cpp): what the program asks of
// the browser. Each call goes to the page's own object, Module.zentarPage (web/zentar-page.js);
// the sleeps are where the program gives the browser its turn (Asyncify unwinds and rewinds it).
mergeInto(LibraryManager.library, {
  // Sleeps until `milliseconds` pass or the page wakes the program with new input.
  zentar_page_sleep__deps: ['$callUserCallback'],
  zentar_page_sleep: function(milliseconds) {
    Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var wake = function() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        Module.zentarWake = null;
        callUserCallback(wakeUp);
      };
      var timer = setTimeout(wake, milliseconds);
      // Input wakes the program after the event's handler has returned.
      Module.zentarWake = function() { Promise.resolve().then(wake); };
    });
  },
  // Gives the browser one turn (input, a frame) without the four milliseconds a timer costs.
  zentar_page_yield__deps: ['$callUserCallback'],
  zentar_page_yield: function() {
    Asyncify.handleSleep(function(wakeUp) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() { callUserCallback(wakeUp); };
      channel.port2.postMessage(0);
    });
  },
  zentar_page_wake: function() {
    if (Module.zentarWake) Module.zentarWake();
  },
  zentar_page_show: function(pixels, width, height, left, top, cssWidth, cssHeight) {
    Module.zentarPage.showPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width,
                                  height, left, top, cssWidth, cssHeight);
  },
  zentar_page_frame_width: function() { return Module.zentarPage.frameWidth(); },
  zentar_page_frame_height: function() { return Module.zentarPage.frameHeight(); },
  zentar_page_canvas_left: function() { return Module.zentarPage.canvasLeft(); },
  zentar_page_canvas_top: function() { return Module.zentarPage.canvasTop(); },
  zentar_page_take_resized: function() { return Module.zentarPage.takeResized() ? 1 : 0; },
  zentar_page_hidden: function() { return document.hidden ? 1 : 0; },
  zentar_page_title: function(text) { Module.zentarPage.setTitle(UTF8ToString(text)); },
  zentar_page_notice: function(text) { Module.zentarPage.notice(UTF8ToString(text)); },
  zentar_page_tone: function(hertz, milliseconds) { Module.zentarPage.tone(hertz, milliseconds); },
  zentar_page_toggle_fullscreen: function() { Module.zentarPage.toggleFullscreen(); },
  zentar_page_download: function(path) { Module.zentarPage.download(UTF8ToString(path)); },
  zentar_page_persist: function() { Module.zentarPage.persist(); },
});
