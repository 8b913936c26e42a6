#!/usr/bin/python3
"""Start-up of the games' pages in headless Chromium, against a bare WebGL page.

For each page, the time from the navigation's start to the first frame it draws: the first clear or
draw call on a WebGL context, read with the page's own clock (performance.now(), which counts from
the navigation's start). The pages are served from this machine; every page is opened in a fresh
browser profile (nothing cached), in alternating rounds, and the median of each is reported with its
ratio to the bare page's and the goals (under 2 s, at most 2x the bare page).

Usage: WebStartup.py WEB_DIR [ROUNDS]
"""
import functools
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

web_dir = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5

# Served together: the two pages as built, and the bare page beside them.
root = tempfile.mkdtemp()
for name in ("vastrel", "game"):
    os.symlink(os.path.join(web_dir, name), os.path.join(root, name))
os.makedirs(os.path.join(root, "bare"))
shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "web", "bare.html"),
            os.path.join(root, "bare", "index.html"))


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=root))
threading.Thread(target=server.serve_forever, daemon=True).start()
address = "http://127.0.0.1:%d" % server.server_address[1]

# Put into every document before its own scripts: the first clear or draw call of any WebGL
# context notes the page's clock.
FIRST_DRAW = """
(function () {
    window.firstDraw = null;
    var original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function () {
        var context = original.apply(this, arguments);
        if (context && !context.firstDrawWatched && typeof context.clear === 'function') {
            context.firstDrawWatched = true;
            ['clear', 'drawArrays', 'drawElements'].forEach(function (name) {
                var call = context[name];
                context[name] = function () {
                    if (window.firstDraw === null)
                        window.firstDraw = performance.now();
                    return call.apply(this, arguments);
                };
            });
        }
        return context;
    };
})();
"""


def first_frame(path):
    """Milliseconds from navigation to the page's first drawn frame, in a fresh browser."""
    profile = tempfile.mkdtemp()
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", "--window-size=800,600", "--user-data-dir=" + profile]:
        options.add_argument(argument)
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_DRAW})
        browser.get(address + path)
        deadline = time.time() + 60
        while time.time() < deadline:
            drawn = browser.execute_script("return window.firstDraw")
            if drawn is not None:
                return drawn
            time.sleep(0.05)
        raise SystemExit("the page %s drew nothing in 60 s" % path)
    finally:
        browser.quit()
        shutil.rmtree(profile, ignore_errors=True)


pages = {"bare WebGL page": "/bare/", "vastrel page": "/vastrel/", "physics puzzle page": "/game/"}
times = {name: [] for name in pages}
try:
    for _ in range(rounds):
        for name, path in pages.items():
            times[name].append(first_frame(path))
finally:
    server.shutdown()
    shutil.rmtree(root, ignore_errors=True)

bare = statistics.median(times["bare WebGL page"])
print("| page: navigation to first drawn frame | median of %d | against the bare page | goal |" % rounds)
print("|---|---|---|---|")
print("| bare WebGL page | %.0f ms | | |" % bare)
for name in ("vastrel page", "physics puzzle page"):
    value = statistics.median(times[name])
    met = value < 2000 and value <= 2 * bare
    print("| %s | %.0f ms | %.2fx | < 2 s and <= 2x: %s |" % (name, value, value / bare, "met" if met else "missed"))
