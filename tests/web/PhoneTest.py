#!/usr/bin/python3
"""Plays both games' pages by touch alone in Debian's headless Chromium with a phone emulated:
390 x 844 CSS pixels at a pixel ratio of 3, touch, a phone's user agent, turned to landscape where
a step says so. Touches go through the DevTools protocol (Input.dispatchTouchEvent), as a phone's
screen delivers them.

    PhoneTest.py WEB_DIR RUN_FOLDER SOLVER SCREENSHOT_FOLDER

Vastrel: no alert over the page; the canvas takes the screen's width in portrait and its height in
landscape, keeping its aspect, with the device's pixels, and following a turn of the phone; started,
the hints closed and levels "01" and "02" won by taps alone (clockwise turns by taps on the board
and on the left round arrow, the counter-clockwise one by a long press on the board), the progress
kept over a reload; English chosen on the menu, the page speaking it, both kept over a reload by the
game's own settings; a second tab saying that the game is open in another, continued there by a
tap, the first tab saying so and its later save never reaching the storage. The physics puzzle, upright and turned: its controls on the screen and off
the room, named in the game's language, the room as large as the rest of the screen allows; the
ball rolled by a finger on the roll control while another presses jump. Screenshots go to
SCREENSHOT_FOLDER (phone-*.png).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops
from selenium.common.exceptions import NoAlertPresentException

import Pages

PORTRAIT, LANDSCAPE, RATIO = Pages.PORTRAIT, Pages.LANDSCAPE, Pages.RATIO
LONG_PRESS = 0.8  # seconds a finger stays down for a long press

web_dir, run_folder, solver, screenshots = map(os.path.abspath, sys.argv[1:5])
os.makedirs(screenshots, exist_ok=True)
failures = []


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    failures.append(text)


server, address = Pages.serve(web_dir)
profile = tempfile.mkdtemp()
browser = Pages.start_phone(profile)
console = []


def keep_console():
    for entry in browser.get_log("browser"):
        console.append(entry)
        print("console %s: %s" % (entry["level"], entry["message"]))


def orient(size):
    Pages.orient(browser, size)


def alert_shown():
    """The text of an alert over the page, dismissed; None when there is none."""
    try:
        alert = browser.switch_to.alert
        text = alert.text
        alert.accept()
        return text
    except NoAlertPresentException:
        return None


def open_page(path, size=PORTRAIT):
    orient(size)
    browser.get(address + path)
    for _ in range(300):
        text = alert_shown()
        if text is not None:
            fail("the page %s shows an alert: %r" % (path, text))
        if browser.execute_script("return !!(window.Module && Module.calledRun)"):
            break
        time.sleep(0.1)
    else:
        fail("the page %s never ran its program" % path)
    time.sleep(1.5)
    text = alert_shown()
    if text is not None:
        fail("the page %s shows an alert: %r" % (path, text))


def canvas_box():
    """The canvas's rectangle in CSS pixels and its own size in pixels."""
    return browser.execute_script(
        "var r = canvas.getBoundingClientRect();"
        "return {left: r.left, top: r.top, width: r.width, height: r.height,"
        "        pixelWidth: canvas.width, pixelHeight: canvas.height}")


class Screen:
    """The game's logical screen (origin top left) as the canvas shows it now."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.box = canvas_box()

    def css(self, x, y):
        return (self.box["left"] + (x + 0.5) * self.box["width"] / self.width,
                self.box["top"] + (y + 0.5) * self.box["height"] / self.height)

    def device(self, x, y):
        left, top = self.css(x, y)
        return int(left * RATIO), int(top * RATIO)


def tap(screen, x, y, seconds=0.05):
    left, top = screen.css(x, y)
    Pages.touch(browser, "touchStart", [(left, top, 1)])
    time.sleep(seconds)
    Pages.touch(browser, "touchEnd", [])


def long_press(screen, x, y):
    tap(screen, x, y, LONG_PRESS)


def shot(name="now"):
    path = os.path.join(screenshots, "phone-%s.png" % name)
    browser.save_screenshot(path)
    return Image.open(path).convert("RGB")


# What the screen shows, read at the board's top-left wall cell (level "01" is walled all round):
# bright blue when nothing covers the board, dimmed while a hint darkens the screen.
def wall_blue(screen, picture):
    return picture.getpixel(screen.device(40, 100))[2]


def wait_for(screen, condition, what, seconds=30):
    deadline = time.time() + seconds
    while True:
        picture = shot()
        if condition(wall_blue(screen, picture)):
            return picture
        if time.time() > deadline:
            fail("%s never happened" % what)
            return picture
        time.sleep(0.2)


def lit(blue):
    return blue >= 238


def dimmed(blue):
    return 20 < blue < 120


def settled(seconds=30):
    """Screenshots until the page stays the same over half a second: every block at rest."""
    deadline = time.time() + seconds
    previous = shot()
    while True:
        time.sleep(0.5)
        picture = shot()
        difference = ImageChops.difference(picture, previous).getbbox()
        if difference is None:
            return picture
        if time.time() > deadline:
            fail("the board never came to rest")
            return picture
        previous = picture


def expect_fitted(name, size, width, height):
    """The canvas fills the screen's width or height, keeping the game's aspect, centred, with the
    device's pixels."""
    box = canvas_box()
    print("%s: canvas %s" % (name, box))
    screen_width, screen_height = size
    scale = min(screen_width / width, screen_height / height)
    if abs(box["width"] - width * scale) > 1.01 or abs(box["height"] - height * scale) > 1.01:
        fail("%s: the canvas is %gx%g CSS pixels, not the largest %dx%d fit %gx%g" % (
            name, box["width"], box["height"], width, height, width * scale, height * scale))
    if box["pixelWidth"] != int(box["width"] * RATIO) or box["pixelHeight"] != int(box["height"] * RATIO):
        fail("%s: the canvas has %dx%d pixels for %gx%g CSS pixels at a pixel ratio of %d" % (
            name, box["pixelWidth"], box["pixelHeight"], box["width"], box["height"], RATIO))
    return box


def page_language():
    return browser.execute_script("return document.documentElement.lang")


def controls():
    """The buttons beside the canvas: their accessible names and rectangles in CSS pixels."""
    return browser.execute_script(
        "return Array.from(document.querySelectorAll('#bar button')).map(function (b) {"
        "  var r = b.getBoundingClientRect();"
        "  return {label: b.getAttribute('aria-label') || b.textContent, left: r.left, top: r.top,"
        "          right: r.right, bottom: r.bottom}; })")


def centre(control):
    return ((control["left"] + control["right"]) / 2, (control["top"] + control["bottom"]) / 2)


def canvas_shot():
    box = canvas_box()
    return shot().crop(tuple(int(value * RATIO) for value in (
        box["left"], box["top"], box["left"] + box["width"], box["top"] + box["height"])))


def expect_controls_beside(name, size):
    """Every control on the screen and off the canvas, and the canvas as large as the room the
    controls leave: the screen's whole width or height there."""
    box = canvas_box()
    print("%s: canvas %s" % (name, box))
    width, height = size
    buttons = controls()
    for control in buttons:
        inside = control["left"] >= 0 and control["top"] >= 0 and control["right"] <= width and \
            control["bottom"] <= height
        overlaps = control["left"] < box["left"] + box["width"] and control["right"] > box["left"] and \
            control["top"] < box["top"] + box["height"] and control["bottom"] > box["top"]
        if not inside or overlaps:
            fail("%s: the control %r at %s is %s" % (name, control["label"], control,
                                                    "off the screen" if not inside else "over the room"))
    if height > width:
        room = min(control["top"] for control in buttons)
        fills = abs(box["width"] - width) <= 1 or abs(box["height"] - room) <= 1
    else:
        room = min(control["left"] for control in buttons)
        fills = abs(box["height"] - height) <= 1 or abs(box["width"] - room) <= 1
    if not fills:
        fail("%s: the canvas %gx%g does not fill the room beside the controls" % (name, box["width"], box["height"]))
    if box["pixelWidth"] != int(box["width"] * RATIO):
        fail("%s: the canvas has %d pixels across for %g CSS pixels" % (name, box["pixelWidth"], box["width"]))


def shown_text(element, expected=None):
    """The element's text while it is shown, else None; with expected, waits up to 10 s for it."""
    deadline = time.time() + (10 if expected else 0)
    while True:
        text = browser.execute_script(
            "var e = document.getElementById(arguments[0]);"
            "return e && getComputedStyle(e).display !== 'none' ? e.innerText : null", element)
        if expected is None or (text and expected in text) or time.time() > deadline:
            return text
        time.sleep(0.2)


def tap_element(element):
    box = browser.execute_script("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                                 "return [r.left + r.width / 2, r.top + r.height / 2]", element)
    Pages.touch(browser, "touchStart", [(box[0], box[1], 1)])
    time.sleep(0.05)
    Pages.touch(browser, "touchEnd", [])


def level_line(level):
    line = subprocess.run([solver, os.path.join(run_folder, "Levels/Levels.xml")], capture_output=True,
                          text=True, check=True).stdout
    for row in line.splitlines():
        fields = row.split("\t")
        if fields[0] == level:
            return fields[4]
    raise SystemExit("the solver gives no line for level " + level)


def read_progress():
    return browser.execute_script("try { return FS.readFile('/home/web_user/.local/share/vastrel/"
                                  "Player.xml', {encoding: 'utf8'}) } catch (e) { return null }")


started = time.time()
try:
    # ---- Vastrel, portrait: started, hints closed and level 01 won by taps ----
    open_page("/vastrel/")
    expect_fitted("Vastrel in portrait", PORTRAIT, 800, 600)
    screen = Screen(800, 600)
    shot("menu")
    tap(screen, 400, 360)  # «Начать»
    wait_for(screen, dimmed, "the welcome hint after a tap on «Начать»")
    time.sleep(0.5)  # a panel takes a press from a quarter of a second after it opens
    tap(screen, 400, 300)
    wait_for(screen, lit, "the welcome hint's closing by a tap")
    tap(screen, 200, 400)  # the first press on the board opens the mouse hint
    wait_for(screen, dimmed, "the mouse hint")
    time.sleep(0.5)
    tap(screen, 400, 300)
    wait_for(screen, lit, "the mouse hint's closing by a tap")
    # Every second turn on the round arrows, the others on the board: L clockwise, R counter-clockwise.
    for level in ("01", "02"):
        line = level_line(level)
        print("level %s by the line %s" % (level, line))
        for index, move in enumerate(line):
            if index % 2:
                tap(screen, 622 if move == "L" else 712, 318)
            elif move == "L":
                tap(screen, 200, 400)
            else:
                long_press(screen, 200, 400)
            time.sleep(1)
            settled()
        wait_for(screen, dimmed, "the level-complete hint after level %s's winning line by taps" % level)
        time.sleep(0.5)
        shot("won-" + level)
        written = browser.execute_script("return Module.writtenBack || 0")
        tap(screen, 400, 300)  # closes the hint: the next level starts
        wait_for(screen, lit, "the next level after level %s" % level)
        for _ in range(200):
            if browser.execute_script("return Module.writtenBack || 0") > written:
                break
            time.sleep(0.1)
    progress = read_progress()
    if progress is None or '<LevelIndex value="2" />' not in progress:
        fail("the player's file after levels 01 and 02 won by taps does not hold level 3: %r" % progress)
    keep_console()

    # ---- landscape, after a reload: the progress kept, the canvas fitted to the height ----
    open_page("/vastrel/", LANDSCAPE)
    expect_fitted("Vastrel in landscape", LANDSCAPE, 800, 600)
    progress = read_progress()
    if progress is None or '<LevelIndex value="2" />' not in progress:
        fail("the reloaded page does not read the progress back: %r" % progress)
    screen = Screen(800, 600)
    shot("menu-landscape")
    tap(screen, 400, 360)
    wait_for(screen, lambda blue: lit(blue) or dimmed(blue), "the board after a tap in landscape")
    shot("level-3-landscape")
    # Turned back to portrait while the game runs: the canvas follows.
    orient(PORTRAIT)
    time.sleep(1)
    expect_fitted("Vastrel turned back to portrait", PORTRAIT, 800, 600)
    keep_console()

    # ---- the language chosen on the menu, kept over a reload, and the page speaking it ----
    open_page("/vastrel/")
    screen = Screen(800, 600)
    tap(screen, 683, 28)  # the language control at the menu's top right
    time.sleep(1)
    written = browser.execute_script("return Module.writtenBack || 0")
    if page_language() != "en":
        fail("the page does not speak English after English was chosen: %s" % page_language())
    english = shot("menu-en")
    for _ in range(100):
        if browser.execute_script("return Module.writtenBack || 0") > written:
            break
        time.sleep(0.1)
    browser.execute_script("localStorage.clear()")  # the program's own settings must name the language
    open_page("/vastrel/")
    reloaded = shot("menu-en-reloaded")
    if page_language() != "en":
        fail("the page does not speak English after a reload: %s" % page_language())
    # The menu's buttons (their labels) as before the reload, the caption coloured by the time aside.
    buttons = screen.device(300, 340) + screen.device(500, 500)
    if ImageChops.difference(english.crop(buttons), reloaded.crop(buttons)).getbbox() is not None:
        fail("the menu does not speak the chosen language after a reload")
    keep_console()

    # ---- two tabs: the second offers to continue there; the first then never writes again ----
    first = browser.current_window_handle
    browser.switch_to.new_window("tab")
    Pages.emulate_phone(browser)
    browser.get(address + "/vastrel/")
    time.sleep(3)
    # The page speaks English, as chosen above.
    if "The game is open in another tab." not in (shown_text("elsewhere") or "") or \
            browser.execute_script("return !!(window.Module && Module.calledRun)"):
        fail("a second tab does not say that the game is open in another one: %r" % shown_text("elsewhere"))
    shot("second-tab")
    tap_element("continue")
    if not Pages.program_started(browser):
        fail("the second tab does not start the game once continued there")
    second = browser.current_window_handle
    browser.switch_to.window(first)
    text = shown_text("elsewhere", "The game went on in another tab.")
    if "The game went on in another tab." not in (text or ""):
        fail("the first tab does not say that the game went on in the other one: %r" % text)
    # The first tab's program saves an older progress: the browser's storage keeps the newer one.
    browser.execute_script("var folder = '/home/web_user/.local/share/vastrel';"
                           "FS.writeFile(folder + '/Player.xml.new', '<Settings><LevelIndex value=\"0\" /></Settings>');"
                           "FS.rename(folder + '/Player.xml.new', folder + '/Player.xml');")
    time.sleep(1)
    browser.close()
    browser.switch_to.window(second)
    open_page("/vastrel/")
    progress = read_progress()
    if progress is None or '<LevelIndex value="2" />' not in progress:
        fail("an older tab's save replaced the progress: %r" % progress)
    keep_console()

    # ---- the physics puzzle: its controls around the room, the ball rolled by touch ----
    for size, name in ((LANDSCAPE, "landscape"), (PORTRAIT, "portrait")):
        open_page("/game/", size)
        shot("game-" + name)
        expect_controls_beside("the physics puzzle in " + name, size)
    labels = [control["label"] for control in controls()]
    expected = ["Влево", "Прыжок", "Вправо", "Длиннее", "Короче", "Перерезать", "Бросить ящик",
                "Забыть первый конец верёвки", "Во весь экран"]
    if labels != expected:
        fail("the physics puzzle's controls are named %s, not %s" % (labels, expected))
    room = canvas_shot()
    named = {control["label"]: control for control in controls()}
    right, jump = centre(named["Вправо"]), centre(named["Прыжок"])
    # Rolling right with one finger while another presses jump, then lets go of it.
    Pages.touch(browser, "touchStart", [right + (1,)])
    time.sleep(0.7)
    Pages.touch(browser, "touchStart", [right + (1,), jump + (2,)])
    time.sleep(0.1)
    held = browser.execute_script("return document.querySelectorAll('#bar .held').length")
    if held != 2:
        fail("two fingers on roll and jump hold %d controls" % held)
    Pages.touch(browser, "touchEnd", [right + (1,)])
    time.sleep(0.7)
    Pages.touch(browser, "touchEnd", [])
    time.sleep(0.5)
    rolled = canvas_shot()
    if ImageChops.difference(room, rolled).getbbox() is None:
        fail("holding the roll control does not move the ball")
    if browser.execute_script("return document.querySelectorAll('#bar .held').length") != 0:
        fail("a control stays held after its finger lifted")
    keep_console()
finally:
    browser.quit()
    server.shutdown()
    shutil.rmtree(profile, ignore_errors=True)

errors = [entry for entry in console if entry["level"] == "SEVERE"]
for entry in errors:
    fail("console error: " + entry["message"])
print("phone tests took %.0f s" % (time.time() - started))
if failures:
    sys.exit(1)
print("phone: ok")
