"""What the browser tests share: the pages served from this machine, and Debian's headless Chromium
started in a fresh profile with the test's own arguments."""
import functools
import http.server
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# Every browser of the tests: no network of its own beside the pages, no first-run screens.
BROWSER_ARGUMENTS = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run"]


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})
    # Paths answered with 404 as though their files were missing.
    refused = ()
    # Paths answered only once the event is set; every path asked for, in order.
    held = ()
    release = None
    requested = None
    # Bytes a second each answer's body is sent at, or 0 for as fast as it goes.
    rate = 0

    def copyfile(self, source, outputfile):
        if not self.rate:
            super().copyfile(source, outputfile)
            return
        chunk = max(self.rate // 20, 1)
        while True:
            data = source.read(chunk)
            if not data:
                return
            outputfile.write(data)
            outputfile.flush()
            time.sleep(len(data) / self.rate)

    def do_GET(self):
        path = self.path.split("?")[0]
        self.requested.append(path)
        if path in self.refused:
            self.send_error(404)
            return
        if path in self.held:
            self.release.wait(120)
        super().do_GET()

    def log_message(self, *args):
        pass


def serve(directory, refused=(), held=(), rate=0):
    """Serves the folder on 127.0.0.1 until the server's shutdown(); the server and its address. The
    server's requested lists the paths asked for; the held ones are answered after server.release.set();
    a rate sends every answer at that many bytes a second."""
    release = threading.Event()
    requested = []
    handler = type("Handler", (Quiet,), {"refused": tuple(refused), "held": tuple(held), "release": release,
                                         "requested": requested, "rate": rate})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=directory))
    server.release, server.requested = release, requested
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d" % server.server_address[1]


def start_browser(profile, arguments):
    """Chromium in the profile folder, its console kept for get_log("browser")."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in BROWSER_ARGUMENTS + list(arguments) + ["--user-data-dir=" + profile]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


# A phone, as Chromium emulates one: its screen in CSS pixels upright and turned, its pixel ratio,
# touch and its user agent.
PORTRAIT = (390, 844)
LANDSCAPE = (844, 390)
RATIO = 3
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/120.0.0.0 Mobile Safari/537.36")


def start_phone(profile, arguments=()):
    """Chromium emulating the phone upright, speaking Russian unless the arguments say otherwise."""
    browser = start_browser(profile, ["--disable-gpu", "--disable-quic"] +
                            (list(arguments) or ["--lang=ru-RU", "--accept-lang=ru-RU"]))
    emulate_phone(browser)
    return browser


def emulate_phone(browser):
    """The phone upright in the browser's current tab (the emulation is the tab's own)."""
    browser.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": PHONE_AGENT, "platform": "Android"})
    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    orient(browser, PORTRAIT)


def orient(browser, size):
    width, height = size
    upright = height > width
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": RATIO, "mobile": True,
        "screenWidth": width, "screenHeight": height,
        "screenOrientation": {"type": "portraitPrimary" if upright else "landscapePrimary",
                              "angle": 0 if upright else 90}})


def touch(browser, kind, points):
    """Fingers on the screen at CSS positions: points are (x, y, id); an end lifts the fingers not listed."""
    browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": finger} for x, y, finger in points]})


def program_started(browser, seconds=30):
    """Whether the page's program runs within the time."""
    deadline = time.time() + seconds
    while not browser.execute_script("return !!(window.Module && Module.calledRun)"):
        if time.time() > deadline:
            return False
        time.sleep(0.1)
    return True
