// The page's side of WebConsole (see WebConsole.cpp), as an Emscripten JS library. It
// expects the page to hold a canvas #screen inside #screen-area, the text rows
// #screen-text, the polite live region #screen-announce, the mute switch #mute, the
// button #full-screen and, for touch screens, buttons carrying data-key-code. At the end
// it sends the event "trainer-end" to the page.

mergeInto(LibraryManager.library, {
    web_console_open__deps: ['$WebPage'],
    web_console_open: function (glyphTable, extendedKey) {
        const glyphs = [];
        for (let code = 0; code < 256; ++code) {
            glyphs.push(String.fromCodePoint(HEAPU32[(glyphTable >> 2) + code]));
        }
        const canvas = document.getElementById('screen');
        const area = document.getElementById('screen-area');
        WebPage.canvas = new CellCanvas(canvas, glyphs);
        WebPage.text = new ScreenText(document.getElementById('screen-text'),
                                      document.getElementById('screen-announce'), glyphs);
        WebPage.speaker = new Speaker(document.getElementById('mute'));
        WebPage.keyboard = new PcKeyboard(extendedKey, canvas, () => WebPage.speaker.allow());
        const fullScreen = document.getElementById('full-screen');
        if (fullScreen && document.fullscreenEnabled) {
            fullScreen.addEventListener('click', () => document.documentElement.requestFullscreen());
        } else if (fullScreen) {
            fullScreen.hidden = true;
        }
        const fit = () => WebPage.canvas.fit(area.clientWidth, area.clientHeight);
        new ResizeObserver(fit).observe(area);
        window.addEventListener('resize', fit);
        fit();
        canvas.focus();
    },

    web_console_paint__deps: ['$WebPage'],
    web_console_paint: function (cells) {
        const screen = HEAPU8.subarray(cells, cells + 4000);
        WebPage.canvas.paint(screen);
        WebPage.text.update(screen);
        WebPage.keyboard.screenPainted();
        performance.clearMarks('screen-painted');
        performance.mark('screen-painted');
    },

    web_console_wait_key__deps: ['$WebPage'],
    web_console_wait_key: function () {
        // Asyncify calls this twice, putting the program aside and taking it up again; the
        // wait itself begins once, in here.
        return Asyncify.handleSleep((wakeUp) => {
            WebPage.text.announce();
            performance.clearMarks('key-awaited');
            performance.mark('key-awaited');
            WebPage.keyboard.next(wakeUp);
        });
    },

    web_console_expect_new_press__deps: ['$WebPage'],
    web_console_expect_new_press: function () {
        WebPage.keyboard.expectNewPress();
    },

    web_console_sleep: function (milliseconds) {
        return Asyncify.handleSleep((wakeUp) => setTimeout(wakeUp, milliseconds));
    },

    web_console_sound__deps: ['$WebPage'],
    web_console_sound: function (hertz) {
        WebPage.speaker.start(hertz);
    },

    web_console_no_sound__deps: ['$WebPage'],
    web_console_no_sound: function () {
        WebPage.speaker.stop();
    },

    // The time of day in milliseconds, as the PC's clock seeded its generator.
    web_console_time_seed: function () {
        return Date.now() >>> 0;
    },

    web_console_end__deps: ['$WebPage'],
    web_console_end: function (failed) {
        WebPage.keyboard.stop();
        document.dispatchEvent(new CustomEvent('trainer-end', {detail: {failed: failed !== 0}}));
    },

    $WebPage: {},
});
