#!/usr/bin/python3
"""The pages never stay blank, on an emulated phone: each fault below, made for real
in a fresh browser, gives its message in the page's language, and a storage that refuses gives a
notice while the game still starts.

    PageFailureTest.py WEB_DIR SCREENSHOT_FOLDER

The faults: the program's .wasm or Vastrel's data package missing on the server (the message in
Russian for a Russian browser, in English for another, the page's lang following); no WebGL for
the page; WebGL refused to the program's own canvas alone, so that the program itself stops on the
error; IndexedDB refused (private browsing); JavaScript turned off (the <noscript> text); and, visited
once, each page starts again with its server stopped.
Screenshots go to SCREENSHOT_FOLDER (failure-*.png).
"""
import os
import shutil
import sys
import tempfile
import time

from selenium.common.exceptions import NoAlertPresentException, UnexpectedAlertPresentException

import Pages

web_dir, screenshots = map(os.path.abspath, sys.argv[1:3])
os.makedirs(screenshots, exist_ok=True)
failures = []

FETCH_FAILED = {"ru": "Не удалось загрузить игру.", "en": "The game could not be downloaded."}
NO_WEBGL = {"ru": "Браузер не даёт странице WebGL", "en": "This browser gives the page no WebGL"}
CRASHED = {"ru": "Игра остановилась из-за ошибки.", "en": "The game stopped on an error."}
STORAGE = {"ru": "Браузер не даёт сохранять игру", "en": "The browser does not let the game save"}
ENGLISH = ["--lang=en-US", "--accept-lang=en-US"]

# Put into the page before its own scripts.
NO_WEBGL_AT_ALL = """
HTMLCanvasElement.prototype.getContext = (function (original) {
    return function (kind) { return /webgl/.test(kind) ? null : original.apply(this, arguments); };
})(HTMLCanvasElement.prototype.getContext);
"""
NO_WEBGL_FOR_THE_PROGRAM = """
HTMLCanvasElement.prototype.getContext = (function (original) {
    return function (kind) {
        return this.id === 'canvas' && /webgl/.test(kind) ? null : original.apply(this, arguments);
    };
})(HTMLCanvasElement.prototype.getContext);
"""
NO_INDEXEDDB = """
IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };
"""


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    failures.append(text)


def dismiss_alerts(browser):
    try:
        alert = browser.switch_to.alert
        print("alert: %r" % alert.text)
        alert.accept()
    except NoAlertPresentException:
        pass


def run(browser, script, *arguments):
    """The script's result; an alert that the program raised meanwhile (its own message box) is
    dismissed first."""
    while True:
        try:
            return browser.execute_script(script, *arguments)
        except UnexpectedAlertPresentException:
            dismiss_alerts(browser)


def shown_text(browser, element):
    return run(browser, 
        "var e = document.getElementById(arguments[0]);"
        "return e && getComputedStyle(e).display !== 'none' ? e.innerText : null", element)


def case(name, path, expected, element="failure", language="ru", refused=(), script=None, no_javascript=False,
         starts=False):
    """Opens the page under the fault; the element must show the expected text within 30 s."""
    server, address = Pages.serve(web_dir, refused)
    profile = tempfile.mkdtemp()
    browser = Pages.start_phone(profile, ENGLISH if language == "en" else ())
    try:
        if script:
            browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        if no_javascript:
            browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        browser.get(address + path)
        deadline = time.time() + 30
        text = None
        while time.time() < deadline:
            dismiss_alerts(browser)
            if no_javascript:
                text = browser.find_element("tag name", "body").text
            else:
                text = shown_text(browser, element)
            if text and expected in text:
                break
            time.sleep(0.2)
        browser.save_screenshot(os.path.join(screenshots, "failure-%s.png" % name))
        print("%s: %r" % (name, text))
        if not text or expected not in text:
            fail("%s: the page does not say %r (it shows %r)" % (name, expected, text))
        if not no_javascript:
            lang = run(browser, "return document.documentElement.lang")
            if lang != language:
                fail("%s: the page's lang is %r, not %r" % (name, lang, language))
            if starts:
                if not Pages.program_started(browser):
                    fail("%s: the game does not start" % name)
                if shown_text(browser, "failure"):
                    fail("%s: the page shows a failure besides the notice" % name)
            elif run(browser, "return getComputedStyle(canvas).display") != "none":
                fail("%s: the dead canvas stays on the page" % name)
    finally:
        browser.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def offline(path):
    """Visited once, the page starts again with its server stopped, from its service worker."""
    server, address = Pages.serve(web_dir)
    profile = tempfile.mkdtemp()
    browser = Pages.start_phone(profile)
    try:
        browser.get(address + path)
        for _ in range(600):
            if browser.execute_script("return !!navigator.serviceWorker.controller && !!(window.Module && "
                                      "Module.calledRun)"):
                break
            time.sleep(0.1)
        else:
            fail("offline %s: no service worker controls the page after a visit" % path)
        server.shutdown()
        server.server_close()
        browser.get(address + path)
        if not Pages.program_started(browser):
            fail("offline %s: the page does not start with the server stopped" % path)
        time.sleep(1)
        browser.save_screenshot(os.path.join(screenshots, "offline%s.png" % path.replace("/", "-").rstrip("-")))
        if shown_text(browser, "failure"):
            fail("offline %s: the page shows a failure: %r" % (path, shown_text(browser, "failure")))
    finally:
        browser.quit()
        shutil.rmtree(profile, ignore_errors=True)


started = time.time()
offline("/vastrel/")
offline("/game/")
case("wasm-missing", "/vastrel/", FETCH_FAILED["ru"], refused=["/vastrel/vastrel.wasm"])
case("wasm-missing-en", "/game/", FETCH_FAILED["en"], language="en", refused=["/game/game.wasm"])
case("data-missing", "/vastrel/", FETCH_FAILED["ru"], refused=["/vastrel/vastrel.data"])
case("script-missing", "/game/", FETCH_FAILED["ru"], refused=["/game/game.js"])
case("no-webgl", "/vastrel/", NO_WEBGL["ru"], script=NO_WEBGL_AT_ALL)
case("program-without-context", "/vastrel/", CRASHED["ru"], script=NO_WEBGL_FOR_THE_PROGRAM)
case("game-without-context", "/game/", CRASHED["en"], language="en", script=NO_WEBGL_FOR_THE_PROGRAM)
case("storage-refused", "/vastrel/", STORAGE["ru"], element="notice", script=NO_INDEXEDDB, starts=True)
case("no-javascript", "/vastrel/", "Для игры нужен JavaScript", no_javascript=True)
print("failure tests took %.0f s" % (time.time() - started))
if failures:
    sys.exit(1)
print("failures: ok")
