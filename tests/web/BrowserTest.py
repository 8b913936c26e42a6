#!/usr/bin/python3
"""Plays both games' pages in Debian's headless Chromium, driven through chromedriver, and holds
them against the Linux build played the same way on the test's virtual display.

    BrowserTest.py WEB_DIR VASTREL GAME RUN_FOLDER SOLVER SCREENSHOT_FOLDER

Vastrel: the menu equals the Linux build's (the caption, coloured by the time of day, masked);
start, the welcome and mouse hints closed, one turn by the right button, and the board equals the
Linux build's, and «?» lights an arrow in the yellow cell's colour; then, after a reload, level "01" won with the solver's line, the player's file
written back to the browser's storage, the menu of the page opened again names level 2 (equals
the Linux build's menu with a player's file at level 2), and «Выход» shows the closing screen. The physics puzzle: room 1 drawn as on Linux, D held moves
the ball, Escape ends the game on the closing screen. Vastrel's log reaches the console; neither page
writes an error to the console (an error line of the log is one).
Screenshots go to SCREENSHOT_FOLDER (web-*.png, native-*.png).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton

import Pages

WIDTH, HEIGHT = 800, 600
# The menu's caption at the bottom right, coloured by the time of day, in screen pixels.
CAPTION = (570, 550, 800, 595)
# The menu's line naming the player's level.
LEVEL_LINE = (330, 265, 470, 295)
# The board: the left part of the game screen, without the side panel.
BOARD = (0, 0, 540, 600)
# A pixel differs when one of its channels differs by more than this (rounding of the colours);
# a picture equals another when no more than this share of its pixels differ (edges of glyphs).
CHANNEL_TOLERANCE = 8
SHARE_TOLERANCE = 0.002

web_dir, vastrel, game, run_folder, solver, screenshots = map(os.path.abspath, sys.argv[1:7])
os.makedirs(screenshots, exist_ok=True)
failures = []


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    failures.append(text)


def differing_share(first, second, box=None, mask=None):
    first, second = first.convert("RGB"), second.convert("RGB")
    if box:
        first, second = first.crop(box), second.crop(box)
    difference = ImageChops.difference(first, second)
    if mask:
        left, top = (box[0], box[1]) if box else (0, 0)
        difference.paste((0, 0, 0), (mask[0] - left, mask[1] - top, mask[2] - left, mask[3] - top))
    pixels = difference.getdata()
    differing = sum(1 for pixel in pixels if max(pixel) > CHANNEL_TOLERANCE)
    return differing / len(pixels)


def expect_equal(name, web, native, box=None, mask=None):
    share = differing_share(web, native, box, mask)
    print("%s: %.4f%% of the pixels differ" % (name, share * 100))
    if share > SHARE_TOLERANCE:
        fail("%s: the page differs from the Linux build in %.2f%% of the pixels" % (name, share * 100))


# ---- the Linux build, on the test's display -------------------------------------------------------


class Native:
    """One of the desktop programs in a window of its own, clicked through xdotool."""

    def __init__(self, command, title, folder):
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(command, cwd=folder, env=environment)
        self.window = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible",
                                      "--name", "^" + title + "$"], capture_output=True, text=True,
                                     check=True).stdout.split()[0]

    def click(self, x, y, button=1):
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click",
                        str(button)], check=True)

    def key(self, name, seconds=None):
        if seconds is None:
            subprocess.run(["xdotool", "key", "--window", self.window, name], check=True)
            return
        subprocess.run(["xdotool", "keydown", "--window", self.window, name], check=True)
        time.sleep(seconds)
        subprocess.run(["xdotool", "keyup", "--window", self.window, name], check=True)

    def shot(self, name):
        path = os.path.join(screenshots, "native-%s.png" % name)
        subprocess.run(["import", "-window", self.window, path], check=True)
        return Image.open(path).convert("RGB")

    def close(self):
        self.process.terminate()
        self.process.wait(20)


# ---- the pages, in headless Chromium ---------------------------------------------------------------


server, address = Pages.serve(web_dir)
profile = tempfile.mkdtemp()
# The browser speaks Russian, as the Linux build does with the test's environment: the page takes
# its language from the browser's.
browser = Pages.start_browser(profile, ["--autoplay-policy=user-gesture-required", "--lang=ru-RU",
                                        "--accept-lang=ru-RU", "--window-size=%d,%d" % (WIDTH, HEIGHT)])
console = []


def keep_console():
    for entry in browser.get_log("browser"):
        console.append(entry)
        print("console %s: %s" % (entry["level"], entry["message"]))


def open_page(path, width=WIDTH, height=HEIGHT):
    # The page's own size, whatever the browser's frame takes: the canvas is drawn at scale 1.
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    browser.get(address + path)
    # The first frame is drawn once the program runs and has swapped once.
    for _ in range(300):
        if browser.execute_script("return !!(window.Module && Module.calledRun)"):
            break
        time.sleep(0.1)
    else:
        fail("the page %s never ran its program" % path)
    time.sleep(1.5)
    size = browser.execute_script("return [window.innerWidth, window.innerHeight]")
    if size != [width, height]:
        fail("the browser's viewport is %s, not %dx%d" % (size, width, height))


def web_shot(name):
    path = os.path.join(screenshots, "web-%s.png" % name)
    browser.save_screenshot(path)
    return Image.open(path).convert("RGB")


def web_click(x, y, button=MouseButton.LEFT):
    actions = ActionBuilder(browser)
    actions.pointer_action.move_to_location(x, y)
    actions.pointer_action.pointer_down(button)
    actions.pointer_action.pointer_up(button)
    actions.perform()


def web_key(name, seconds=None):
    chain = ActionChains(browser)
    if seconds is None:
        chain.send_keys(name)
    else:
        chain.key_down(name).pause(seconds).key_up(name)
    chain.perform()


# What the screen shows, read at the board's top-left wall cell (level "01" is walled all round):
# bright blue when nothing covers the board, dimmed while a hint darkens the screen.
def wall_blue(picture):
    return picture.getpixel((40, 100))[2]


def wall_lit(picture):
    return wall_blue(picture) >= 238


def wall_dimmed(picture):
    return 20 < wall_blue(picture) < 120


# The centres of the turning arrows beside the board; the hint lights one with a disc in the yellow
# cell's colour that shows as a ring round it.
ARROWS = ((622, 318), (712, 318))


def glow_around(picture, centre):
    """How many pixels of the ring round the arrow at centre are yellow."""
    x0, y0 = centre
    count = 0
    for y in range(y0 - 37, y0 + 38):
        for x in range(x0 - 37, x0 + 38):
            if 31 * 31 <= (x - x0) ** 2 + (y - y0) ** 2 <= 36 * 36:
                red, green, blue = picture.getpixel((x, y))
                count += red > blue + 60 and green > blue + 30
    return count


def wait_for(shot, condition, what, seconds=30):
    """Screenshots until the condition holds; the last one. A condition never met is a failure."""
    deadline = time.time() + seconds
    while True:
        picture = shot()
        if condition(picture):
            return picture
        if time.time() > deadline:
            fail("%s never happened" % what)
            return picture
        time.sleep(0.2)


def settled(shot, box=BOARD, seconds=30):
    """Screenshots until the board stays the same over half a second: every block at rest."""
    deadline = time.time() + seconds
    previous = shot()
    while True:
        time.sleep(0.5)
        picture = shot()
        if differing_share(picture, previous, box) <= 0.0002:
            return picture
        if time.time() > deadline:
            fail("the board never came to rest")
            return picture
        previous = picture


def play_to_first_turn(click, shot):
    """Start, both hints closed, one turn by the right button on the board; returns the board."""
    look = lambda: shot("now")
    click(400, 360)  # «Начать»
    wait_for(look, wall_dimmed, "the welcome hint")
    time.sleep(0.5)  # a panel takes a press from a quarter of a second after it opens
    click(400, 300)  # closes the welcome hint
    wait_for(look, wall_lit, "the welcome hint's closing")
    click(200, 400)  # the first press on the board opens the mouse hint
    wait_for(look, wall_dimmed, "the mouse hint")
    time.sleep(0.5)
    click(400, 300)
    wait_for(look, wall_lit, "the mouse hint's closing")
    click(200, 400, 3)
    time.sleep(1)  # the turn under way
    settled(look)  # the turn and the falls
    return shot("turned")


def level_line():
    line = subprocess.run([solver, os.path.join(run_folder, "Levels/Levels.xml")], capture_output=True,
                          text=True, check=True).stdout
    for row in line.splitlines():
        fields = row.split("\t")
        if fields[0] == "01":
            return fields[4]
    raise SystemExit("the solver gives no line for level 01")


started = time.time()
try:
    # Vastrel on Linux, from a copy of its working folder with no player file.
    folder = tempfile.mkdtemp()
    shutil.copytree(run_folder, folder, dirs_exist_ok=True)
    for name in ("Log.html", "Player.xml"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    native = Native([vastrel], "Vastrel", folder)
    time.sleep(2)
    native_menu = native.shot("menu")
    native_turned = play_to_first_turn(native.click, native.shot)
    native.close()
    shutil.rmtree(folder)

    # Vastrel's page: the same screens.
    open_page("/vastrel/")
    if browser.title != "Vastrel":
        fail("the page's title is %r" % browser.title)
    web_menu = web_shot("menu")
    expect_equal("menu", web_menu, native_menu, mask=CAPTION)
    right = {MouseButton.LEFT: MouseButton.LEFT, 1: MouseButton.LEFT, 3: MouseButton.RIGHT}
    web_turned = play_to_first_turn(lambda x, y, button=1: web_click(x, y, right[button]), web_shot)
    expect_equal("board after a right-click turn", web_turned, native_turned, box=BOARD)
    # «?»: the solver's hint lights an arrow in the yellow cell's colour (its disc is a white
    # picture kept as alpha alone, tinted).
    web_click(667, 253)
    wait_for(lambda: web_shot("hint-lit"), lambda picture: max(glow_around(picture, c) for c in ARROWS) > 100,
             "a yellow glow round an arrow after «?»")
    keep_console()

    # Level "01" won on the on-screen buttons, in a page opened again (the hints were seen).
    open_page("/vastrel/")
    web_look = lambda: web_shot("now")
    web_click(400, 360)
    shown = wait_for(web_look, lambda picture: wall_lit(picture) or wall_dimmed(picture), "the board after a reload")
    web_shot("restarted")
    if wall_dimmed(shown):  # a hint not yet written to the player's file is shown again
        time.sleep(0.5)
        web_click(400, 300)
        wait_for(web_look, wall_lit, "the hint's closing after a reload")
    line = level_line()
    print("level 01 by the line " + line)
    for move in line:
        web_click(622 if move == "L" else 712, 318)
        time.sleep(1)  # the turn under way
        settled(web_look)
    # The score counted, then the level-complete hint.
    wait_for(web_look, wall_dimmed, "the level-complete hint")
    time.sleep(0.5)
    web_shot("won")
    web_click(400, 300)  # closes the hint: the next level starts
    for _ in range(200):  # the player's file written back to the browser's storage
        if browser.execute_script("return Module.writtenBack || 0") > 0:
            break
        time.sleep(0.1)
    else:
        fail("the player's file is not written back to the browser's storage after a won level")
    # Read as the program reads it, with the file's own permissions.
    progress = browser.execute_script("try { return FS.readFile('/home/web_user/.local/share/vastrel/"
                                      "Player.xml', {encoding: 'utf8'}) } catch (e) { return null }")
    if progress is None:
        fail("the player's file in the browser's storage cannot be read")
    elif '<LevelIndex value="1" />' not in progress:
        fail("the player's file after a won level 01 does not hold level 2: %r" % progress)
    open_page("/vastrel/")
    web_reloaded = web_shot("menu-after-reload")
    # The reloaded page reads that file back: its menu names level 2, as the Linux build's menu
    # does with a player's file at level 2.
    folder = tempfile.mkdtemp()
    shutil.copytree(run_folder, folder, dirs_exist_ok=True)
    for name in ("Log.html", "Player.xml"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "Player.xml"), "w", encoding="utf-8") as file:
        file.write('<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>\n'
                   '<Settings>\n    <LevelIndex value="1" />\n</Settings>\n')
    native = Native([vastrel], "Vastrel", folder)
    time.sleep(2)
    native_level_2 = native.shot("menu-level-2")
    native.close()
    shutil.rmtree(folder)
    if differing_share(native_level_2, native_menu, box=LEVEL_LINE) <= SHARE_TOLERANCE:
        fail("the Linux build's menu does not change with the level in the player's file")
    expect_equal("menu after a reload", web_reloaded, native_level_2, mask=CAPTION)
    expect_equal("the level named by the menu after a reload", web_reloaded, native_level_2, box=LEVEL_LINE)
    web_click(400, 480)  # «Выход»
    time.sleep(1.5)
    web_shot("closed")
    if not browser.execute_script("return getComputedStyle(document.getElementById('closed')).display != 'none'"):
        fail("«Выход» does not show the closing screen")
    keep_console()

    # The physics puzzle on Linux, then its page: room 1, D held, Escape.
    native = Native([game], "This is a physical puzzle, baby!", tempfile.mkdtemp())
    time.sleep(2)
    native_room = native.shot("room")
    native.close()
    open_page("/game/", *native_room.size)
    web_room = web_shot("room")
    expect_equal("room 1", web_room, native_room)
    web_key("d", 1.5)
    time.sleep(0.5)
    rolled = web_shot("rolled")
    if differing_share(rolled, web_room) < 0.0005:
        fail("D held does not move the ball")
    web_key("\ue00c")  # Escape
    time.sleep(1.5)
    web_shot("game-closed")
    if not browser.execute_script("return getComputedStyle(document.getElementById('closed')).display != 'none'"):
        fail("Escape does not end the physics puzzle's page")
    keep_console()
finally:
    browser.quit()
    server.shutdown()
    shutil.rmtree(profile, ignore_errors=True)

# Every line of Vastrel's log also goes to the console, its error lines (a failed texture upload
# among them) as the console's errors.
if not any("Application start!" in entry["message"] for entry in console):
    fail("the log's lines do not reach the console (no \"Application start!\")")
errors = [entry for entry in console if entry["level"] == "SEVERE"]
for entry in errors:
    fail("console error: " + entry["message"])
print("browser tests took %.0f s" % (time.time() - started))
if failures:
    sys.exit(1)
print("browser: ok")
