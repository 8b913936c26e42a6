#!/usr/bin/python3
"""Start-up of the games' pages in headless Chromium, against a bare WebGL page: their first load.

For each page, the time from the navigation's start to the first frame it draws: the first clear or
draw call on a WebGL context, read with the page's own clock (performance.now(), which counts from
the navigation's start), and the bytes the server sent for it by then and by two seconds later (when
the service worker has fetched its own copy of the page's files). The pages are served from this
machine; every page is opened in a fresh browser profile (a cold cache), in alternating rounds, and
the median of each is reported with its ratio to the bare page's, the worst round's ratio, and the
goals (Vastrel's page within 1.5x the bare page in every round and at most 2.5 MB before its first
frame; the physics puzzle's under 2 s and 2x). For the games' pages it also gives the time from the
program's own WebGL context to its first frame: what the program does, without the browser's
start, the download and the page's probe, which vary the most from run to run.

Usage: WebStartup.py WEB_DIR [ROUNDS] [--trace FILE]
With --trace, one more load of Vastrel's page is recorded as a DevTools trace (open it in the
browser's performance panel) into FILE.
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

arguments = sys.argv[1:]
trace = None
if "--trace" in arguments:
    index = arguments.index("--trace")
    trace = os.path.abspath(arguments[index + 1])
    del arguments[index:index + 2]
web_dir = os.path.abspath(arguments[0])
rounds = int(arguments[1]) if len(arguments) > 1 else 5

# Served together: the two pages as built, and the bare page beside them.
root = tempfile.mkdtemp()
for name in ("vastrel", "game"):
    os.symlink(os.path.join(web_dir, name), os.path.join(root, name))
os.makedirs(os.path.join(root, "bare"))
shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "web", "bare.html"),
            os.path.join(root, "bare", "index.html"))


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})
    # Bytes of the answers' bodies sent since the count was last set to zero.
    sent = [0]
    lock = threading.Lock()

    def copyfile(self, source, outputfile):
        while True:
            data = source.read(65536)
            if not data:
                return
            outputfile.write(data)
            with self.lock:
                self.sent[0] += len(data)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=root))
threading.Thread(target=server.serve_forever, daemon=True).start()
address = "http://127.0.0.1:%d" % server.server_address[1]

# Put into every document before its own scripts: the first clear or draw call of any WebGL
# context notes the page's clock, and so does the return of every context asked for (the last one
# before the first frame is the program's own: the page's probe asks first).
FIRST_DRAW = """
(function () {
    window.firstDraw = null;
    window.lastContext = null;
    var original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function () {
        var context = original.apply(this, arguments);
        if (window.firstDraw === null)
            window.lastContext = performance.now();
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


def first_frame(path, trace_file=None):
    """Milliseconds from navigation to the page's first drawn frame in a fresh browser, the bytes
    sent by then, the bytes sent by two seconds later, and the milliseconds from its last WebGL
    context's making to that frame."""
    profile = tempfile.mkdtemp()
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    extra = []
    if trace_file:
        extra = ["--trace-startup=devtools.timeline,disabled-by-default-devtools.timeline,v8,blink,loading",
                 "--trace-startup-file=" + trace_file, "--trace-startup-format=json",
                 "--trace-startup-duration=8"]
    for argument in ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", "--window-size=800,600", "--user-data-dir=" + profile] + extra:
        options.add_argument(argument)
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_DRAW})
        with Quiet.lock:
            Quiet.sent[0] = 0
        browser.get(address + path)
        deadline = time.time() + 60
        while time.time() < deadline:
            drawn, context = browser.execute_script("return [window.firstDraw, window.lastContext]")
            if drawn is not None:
                by_then = Quiet.sent[0]
                time.sleep(10 if trace_file else 2)
                return drawn, by_then, Quiet.sent[0], drawn - context
            time.sleep(0.05)
        raise SystemExit("the page %s drew nothing in 60 s" % path)
    finally:
        browser.quit()
        shutil.rmtree(profile, ignore_errors=True)


pages = {"bare WebGL page": "/bare/", "vastrel page": "/vastrel/", "physics puzzle page": "/game/"}
times = {name: [] for name in pages}
sent = {name: [] for name in pages}
# From the program's WebGL context to its first frame: what the program itself does, without the
# browser's start, the download and the probe, which vary most from run to run.
own = {name: [] for name in pages}
try:
    for _ in range(rounds):
        for name, path in pages.items():
            drawn, by_then, later, from_context = first_frame(path)
            times[name].append(drawn)
            sent[name].append((by_then, later))
            own[name].append(from_context)
    if trace:
        first_frame("/vastrel/", trace)
finally:
    server.shutdown()
    shutil.rmtree(root, ignore_errors=True)

bare = statistics.median(times["bare WebGL page"])
print("| page: navigation to first drawn frame, cold cache | median of %d | against the bare page: median, "
      "worst round | bytes by the first frame, and with the service worker's copy | goal |" % rounds)
print("|---|---|---|---|---|")
print("| bare WebGL page | %.0f ms | | %.2f MB | |" % (bare, sent["bare WebGL page"][0][0] / 1e6))
for name, goal in (("vastrel page", lambda value, worst, size: worst <= 1.5 and size <= 2.5e6),
                   ("physics puzzle page", lambda value, worst, size: value < 2000 and value <= 2 * bare)):
    value = statistics.median(times[name])
    worst = max(own / floor for own, floor in zip(times[name], times["bare WebGL page"]))
    size = max(by_then for by_then, _ in sent[name])
    later = max(later for _, later in sent[name])
    text = "<= 1.5x every round, <= 2.5 MB" if name == "vastrel page" else "< 2 s and <= 2x"
    print("| %s | %.0f ms | %.2fx, %.2fx | %.2f MB, %.2f MB | %s: %s |" % (
        name, value, value / bare, worst, size / 1e6, later / 1e6, text,
        "met" if goal(value, worst, size) else "missed"))
print("From the program's WebGL context to its first frame (median, least): vastrel page %.0f ms, %.0f ms; "
      "physics puzzle page %.0f ms, %.0f ms" % (statistics.median(own["vastrel page"]), min(own["vastrel page"]),
                                               statistics.median(own["physics puzzle page"]),
                                               min(own["physics puzzle page"])))
if trace:
    print("The DevTools trace of one more load of Vastrel's page: " + trace)
