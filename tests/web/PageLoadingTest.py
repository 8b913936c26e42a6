#!/usr/bin/python3
"""Vastrel's page while it loads and at the player's first taps, on the emulated phone of the other
browser tests (390 x 844 CSS pixels, pixel ratio 3, touch through the DevTools protocol), each case
in a fresh browser:

    PageLoadingTest.py WEB_DIR SCREENSHOT_FOLDER

* the progress bar: from a server that sends about 600 KB a second, shown while the files download,
  its value climbing to its maximum, hidden once the program runs;
* sound and fullscreen, with the phone's rule that sound waits for a gesture: the sound's context
  is suspended until the first tap on the game and runs after it; a tap on the page's fullscreen
  button puts the page in fullscreen, a second one takes it out;
* set aside: once the page loses the focus the program stops drawing and waits for events, a turn
  of the phone meanwhile draws the menu at its new size (a frame or two), and with the focus back
  it draws every frame again;
* the denser pictures: upright (under one and a half canvas pixels per game pixel) the page never
  asks for them; turned sideways it does, the menu changes once they arrive, and then shows what a
  page that had them from its start shows.

Screenshots go to SCREENSHOT_FOLDER (loading-*.png).
"""
import os
import shutil
import sys
import tempfile
import time

from PIL import Image, ImageChops

import Pages

web_dir, screenshots = map(os.path.abspath, sys.argv[1:3])
os.makedirs(screenshots, exist_ok=True)
failures = []
DENSE = "/vastrel/vastrel-dense.data"
# The menu's buttons in the game's 800 x 600 screen (the caption above them is coloured by the time).
BUTTONS = (300, 340, 500, 500)


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    failures.append(text)


class Session:
    """A fresh phone browser on a server of its own."""

    def __init__(self, arguments=(), held=(), rate=0):
        self.server, self.address = Pages.serve(web_dir, held=held, rate=rate)
        self.profile = tempfile.mkdtemp()
        self.browser = Pages.start_phone(self.profile, arguments)

    def close(self):
        self.server.release.set()
        self.browser.quit()
        self.server.shutdown()
        shutil.rmtree(self.profile, ignore_errors=True)

    def run(self, script, *arguments):
        return self.browser.execute_script(script, *arguments)

    def open(self, size=Pages.PORTRAIT):
        Pages.orient(self.browser, size)
        self.browser.get(self.address + "/vastrel/")
        if not Pages.program_started(self.browser, 60):
            fail("the page never ran its program")

    def tap(self, x, y):
        Pages.touch(self.browser, "touchStart", [(x, y, 1)])
        time.sleep(0.05)
        Pages.touch(self.browser, "touchEnd", [])

    def tap_element(self, element):
        x, y = self.run("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                        "return [r.left + r.width / 2, r.top + r.height / 2]", element)
        self.tap(x, y)

    def buttons(self, name):
        """The menu's buttons as the canvas shows them, in device pixels."""
        path = os.path.join(screenshots, "loading-%s.png" % name)
        self.browser.save_screenshot(path)
        box = self.run("var r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
        left, top, width, height = box
        crop = [BUTTONS[0] * width / 800 + left, BUTTONS[1] * height / 600 + top,
                BUTTONS[2] * width / 800 + left, BUTTONS[3] * height / 600 + top]
        return Image.open(path).convert("RGB").crop(tuple(int(value * Pages.RATIO) for value in crop))

    def dense_asked(self):
        return DENSE in self.server.requested


def progress_bar():
    # Each file at about 600 KB a second: the data package takes a few seconds.
    session = Session(rate=600000)
    try:
        browser = session.browser
        Pages.orient(browser, Pages.PORTRAIT)
        browser.get(session.address + "/vastrel/")
        samples = []
        deadline = time.time() + 90
        while time.time() < deadline:
            sample = session.run(
                "var bar = document.getElementById('progress');"
                "return {shown: getComputedStyle(document.getElementById('loading')).display !== 'none',"
                "        value: bar.value, max: bar.max, running: !!(window.Module && Module.calledRun)}")
            samples.append(sample)
            if sample["running"]:
                break
            time.sleep(0.05)
        time.sleep(1)
        loading = [sample for sample in samples if not sample["running"]]
        values = [sample["value"] for sample in loading if sample["max"] > 1]
        print("progress: %d samples while loading, values %s" % (len(loading), sorted(set(values))))
        if not loading or not all(sample["shown"] for sample in loading):
            fail("the progress bar is not shown all the while the files download")
        if len(set(values)) < 3:
            fail("the progress bar's value moves through %d values while the files download" % len(set(values)))
        if values != sorted(values):
            fail("the progress bar's value goes back: %s" % values)
        if not loading or loading[-1]["value"] != loading[-1]["max"]:
            fail("the progress bar ends at %s of %s" % (loading[-1]["value"], loading[-1]["max"]) if loading
                 else "the program ran before anything was downloaded")
        if session.run("return getComputedStyle(document.getElementById('loading')).display") != "none":
            fail("the progress bar stays once the program runs")
    finally:
        session.close()


def sound_and_fullscreen():
    # The rule Chromium keeps for pages on a phone and a desktop alike; its headless mode and the
    # WebDriver leave sound free without it.
    session = Session(["--lang=ru-RU", "--accept-lang=ru-RU", "--autoplay-policy=document-user-activation-required"])
    try:
        session.open()
        time.sleep(1.5)
        audio = "var sdl = Module['SDL2']; return sdl && sdl.audioContext ? sdl.audioContext.state : null"
        before = session.run(audio)
        if before != "suspended":
            fail("the sound's context is %r before any tap, not suspended" % before)
        # A tap on the game below its buttons, where nothing reacts.
        box = session.run("var r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
        session.tap(box[0] + box[2] * 0.1, box[1] + box[3] * 0.95)
        time.sleep(0.5)
        after = session.run(audio)
        if after != "running":
            fail("the sound's context is %r after the first tap, not running" % after)
        if session.run("return !!document.fullscreenElement"):
            fail("the page is in fullscreen before its button was tapped")
        session.tap_element("fullscreen")
        time.sleep(1)
        if not session.run("return document.fullscreenElement === document.documentElement"):
            fail("a tap on the fullscreen button does not put the page in fullscreen")
        session.browser.save_screenshot(os.path.join(screenshots, "loading-fullscreen.png"))
        session.tap_element("fullscreen")
        time.sleep(1)
        if session.run("return !!document.fullscreenElement"):
            fail("a second tap on the fullscreen button leaves the page in fullscreen")
    finally:
        session.close()


# Put into the page before its own scripts: the WebGL contexts that drew (the program's).
CONTEXTS = """
window.drawingContexts = [];
HTMLCanvasElement.prototype.getContext = (function (original) {
    return function (kind) {
        var context = original.apply(this, arguments);
        if (!/webgl/.test(kind))
            return context;
        if (context && !context.drawWatched) {
            context.drawWatched = true;
            ['drawArrays', 'drawElements'].forEach(function (name) {
                var draw = context[name];
                context[name] = function () {
                    if (window.drawingContexts.indexOf(context) < 0)
                        window.drawingContexts.push(context);
                    return draw.apply(this, arguments);
                };
            });
        }
        return context;
    };
})(HTMLCanvasElement.prototype.getContext);
"""


def set_aside():
    session = Session()
    try:
        session.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CONTEXTS})
        session.open(Pages.PORTRAIT)
        time.sleep(2)
        draws = "return window.drawCalls"
        session.run("window.drawCalls = 0; drawingContexts[0].clear = (function (clear) {"
                    "  return function () { window.drawCalls++; return clear.apply(this, arguments); };"
                    "})(drawingContexts[0].clear)")

        def frames_in(seconds):
            before = session.run(draws)
            time.sleep(seconds)
            return session.run(draws) - before

        playing = frames_in(1)
        session.run("window.dispatchEvent(new FocusEvent('blur'))")
        time.sleep(0.5)
        away = frames_in(1)
        before = session.run(draws)
        Pages.orient(session.browser, Pages.LANDSCAPE)
        time.sleep(1)
        turned = session.run(draws) - before
        session.buttons("set-aside-turned")
        session.run("window.dispatchEvent(new FocusEvent('focus'))")
        time.sleep(1)
        back = frames_in(1)
        print("set aside: %d frames in a second playing, %d away, %d at the turn, %d back" %
              (playing, away, turned, back))
        if playing < 10:
            fail("the page draws %d frames in a second before it is set aside" % playing)
        if away != 0:
            fail("the page set aside draws %d frames in a second" % away)
        if not 1 <= turned <= 4:
            fail("the page set aside draws %d frames when the phone turns, not the one or two of the new size"
                 % turned)
        if back < 10:
            fail("the page draws %d frames in a second once it has the focus again" % back)
    finally:
        session.close()


def denser_pictures():
    session = Session(held=[DENSE])
    try:
        session.open(Pages.PORTRAIT)
        time.sleep(3)
        if session.dense_asked():
            fail("upright, at %s canvas pixels, the page fetches the denser pictures" %
                 session.run("return canvas.width + 'x' + canvas.height"))
        # Turned: the canvas takes twice the game's pixels, and the program asks for them.
        Pages.orient(session.browser, Pages.LANDSCAPE)
        for _ in range(100):
            if session.dense_asked():
                break
            time.sleep(0.1)
        else:
            fail("turned sideways, at %s canvas pixels, the page does not fetch the denser pictures" %
                 session.run("return canvas.width + 'x' + canvas.height"))
        time.sleep(1.5)
        plain = session.buttons("plain")
        session.server.release.set()
        for _ in range(100):
            if session.run("try { return FS.stat('/share/vastrel/Textures/button_start_normal@2x.png').size > 0"
                           " && !Module.dataAdded } catch (e) { return false }"):
                break
            time.sleep(0.1)
        else:
            fail("the denser pictures never reach the program's files")
        time.sleep(1.5)
        dense = session.buttons("dense")
        if ImageChops.difference(plain, dense).getbbox() is None:
            fail("the menu does not change when the denser pictures arrive")
        # A page that has them at hand from its start shows the same.
        session.open(Pages.LANDSCAPE)
        time.sleep(3)
        fresh = session.buttons("dense-from-start")
        difference = ImageChops.difference(fresh, dense).getbbox()
        if difference is not None:
            fail("the menu after the denser pictures arrived differs from a fresh page's in %s" % (difference,))
        errors = [entry for entry in session.browser.get_log("browser") if entry["level"] == "SEVERE"]
        for entry in errors:
            fail("console error: " + entry["message"])
    finally:
        session.close()


started = time.time()
progress_bar()
sound_and_fullscreen()
set_aside()
denser_pictures()
print("loading tests took %.0f s" % (time.time() - started))
if failures:
    sys.exit(1)
print("loading: ok")
