# Entry points for players and developers. Every target runs the set-up step first, which
# installs the Debian packages the project needs when any is missing.
BUILD_DIR    := build
ASAN_DIR     := build/asan
# Compiler warnings fail the build (WERROR=OFF lets them pass, for a compiler other than Debian 12's).
WERROR       ?= ON
CMAKE_FLAGS  := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASTREL_WERROR=$(WERROR)
# Tests that open windows run under a virtual display when there is no desktop. It must not reset
# itself whenever its last client leaves: a client connecting meanwhile is closed unanswered.
XVFB         := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
CTEST_FLAGS  := --output-on-failure --timeout 600

.PHONY: setup build build-asan build-fuzz test test-plain test-asan test-windows test-web windows web play-web bench memcheck fuzz play play-game install package clean

setup:
	@bash tools/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)

build-asan: setup
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVASTREL_SANITIZE=ON -DVASTREL_WERROR=$(WERROR)
	cmake --build $(ASAN_DIR) --target unit_tests

# Every start of an end-to-end test that the display refused and that was made once more is
# listed at the end of the run, passed or not (tests/support/e2e.sh).
E2E_RETRIES  := $(abspath $(BUILD_DIR))/e2e-retries.txt
test-plain: package
	@rm -f $(E2E_RETRIES)
	@cd $(BUILD_DIR) && status=0 && E2E_RETRY_LOG=$(E2E_RETRIES) $(XVFB) ctest $(CTEST_FLAGS) -LE web || status=$$?; \
	if [ -s $(E2E_RETRIES) ]; then echo "Starts refused by the display and made once more:"; cat $(E2E_RETRIES); fi; \
	exit $$status

test-asan: build-asan
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest $(CTEST_FLAGS) -L unit

test: test-plain test-asan test-windows test-web

# Both games for 64-bit Windows, cross-compiled with mingw-w64 into $(MINGW_DIR) and laid out with
# their DLLs in $(WINDOWS_DIR)/vastrel/ and $(WINDOWS_DIR)/game/, each also zipped. The libraries
# are built once from Debian's source packages into $(BUILD_DIR)/windows-deps/ (many minutes the
# first time). The native build comes first: it bakes the assets and runs the build-time tools.
MINGW_DIR    := build/mingw
WINDOWS_RETRIES := $(abspath $(MINGW_DIR))/e2e-retries.txt
WINDOWS_DIR  := build/windows
windows: build
	@deps=$$(bash tools/windows/BuildDeps.sh $(BUILD_DIR)) && \
	cmake -S . -B $(MINGW_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/MingwToolchain.cmake) -DWINDOWS_DEPS_PREFIX=$$deps \
		-DVASTREL_HOST_BUILD=$(abspath $(BUILD_DIR)) -DVASTREL_PACKAGE_DIR=$(abspath $(WINDOWS_DIR))
	cmake --build $(MINGW_DIR)

# The Windows build's tests under Wine, on a virtual display, in one throw-away Wine prefix: the
# unit tests cross-compiled and the end-to-end tests of both games. The display does not reset
# either (see XVFB), and holds the rotation puzzle's window at twice its size.
test-windows: windows
	@rm -f $(WINDOWS_RETRIES)
	@cd $(MINGW_DIR) && status=0 && E2E_RETRY_LOG=$(WINDOWS_RETRIES) xvfb-run -a -s "-screen 0 2560x1600x24 -noreset" \
		bash $(abspath tools/windows/WinePrefix.sh) ctest $(CTEST_FLAGS) || status=$$?; \
	if [ -s $(WINDOWS_RETRIES) ]; then echo "Starts refused by the display and made once more:"; cat $(WINDOWS_RETRIES); fi; \
	exit $$status

# Both games as web pages, built with Debian's emscripten into $(EMSCRIPTEN_DIR) and laid out in
# $(WEB_DIR)/vastrel/ and $(WEB_DIR)/game/. The libraries are built once from Debian's source
# packages into $(BUILD_DIR)/web-deps/ (many minutes the first time). The native build comes first:
# it bakes the assets and runs the build-time tools; it is configured again afterwards, so that
# its test suite takes in the browser tests of the pages.
EMSCRIPTEN_DIR := build/emscripten
WEB_DIR      := build/web
WEB_PORT     ?= 8026
web: build
	@deps=$$(bash tools/web/BuildDeps.sh $(BUILD_DIR)) && . tools/web/Environment.sh && \
	cmake -S . -B $(EMSCRIPTEN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASTREL_WERROR=$(WERROR) \
		-DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/EmscriptenToolchain.cmake) -DWEB_DEPS_PREFIX=$$deps \
		-DVASTREL_HOST_BUILD=$(abspath $(BUILD_DIR)) -DVASTREL_WEB_DIR=$(abspath $(WEB_DIR)) && \
	nice cmake --build $(EMSCRIPTEN_DIR) -j 2
	@cmake $(BUILD_DIR) >/dev/null

# The browser build's tests: its headless unit tests compiled with emscripten and run under node
# (in $(EMSCRIPTEN_DIR)), then both pages played in headless Chromium against the Linux build
# (label "web" of $(BUILD_DIR), which test-plain leaves out).
test-web: web
	. tools/web/Environment.sh && nice cmake --build $(EMSCRIPTEN_DIR) --target web_unit_tests -j 2
	cd $(EMSCRIPTEN_DIR) && ctest $(CTEST_FLAGS) --no-tests=error
	cd $(BUILD_DIR) && ctest $(CTEST_FLAGS) --no-tests=error -L web

# Serves the two pages on this machine alone, until interrupted.
play-web: web
	@echo "Vastrel:            http://127.0.0.1:$(WEB_PORT)/vastrel/"
	@echo "The physics puzzle: http://127.0.0.1:$(WEB_PORT)/game/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_DIR)

# Every loader of the rotation puzzle under libFuzzer (clang, AddressSanitizer, UBSan), one target
# after the other for FUZZ_SECONDS each. New inputs go to $(FUZZ_DIR)/corpus/, failing inputs to
# $(FUZZ_DIR)/findings/; copy a fixed finding into fuzz/corpus/NAME/ so that the test runs replay it.
# The targets' scratch folders go to $(FUZZ_TMP): libFuzzer ends without running destructors, so
# the folder is emptied before each run. It is in memory where the system has /dev/shm: every
# input is saved several times, each save flushed to the disk, which ran four times slower.
FUZZ_DIR     := $(BUILD_DIR)/libfuzzer
FUZZ_TMP     := $(if $(wildcard /dev/shm/.),/dev/shm/vastrel-fuzz-$(shell id -u),$(abspath $(FUZZ_DIR))/tmp)
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := levels player catalogues widgets png texts
build-fuzz: setup
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASTREL_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) --target fuzz_targets

fuzz: build-fuzz
	@rm -rf $(FUZZ_TMP); mkdir -p $(FUZZ_TMP); \
	failed=; for name in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$name $(FUZZ_DIR)/findings; \
		dict=; [ $$name = png ] || [ $$name = texts ] || dict=-dict=$(abspath fuzz/xml.dict); \
		echo "== fuzz_$$name for $(FUZZ_SECONDS) s"; \
		TMPDIR=$(FUZZ_TMP) $(FUZZ_DIR)/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 $$dict \
			-artifact_prefix=$(abspath $(FUZZ_DIR))/findings/$$name- \
			$(abspath $(FUZZ_DIR))/corpus/$$name $(abspath fuzz/corpus)/$$name || failed="$$failed $$name"; \
	done; rm -rf $(FUZZ_TMP); \
	if [ -n "$$failed" ]; then echo "Findings in:$$failed (inputs in $(FUZZ_DIR)/findings/)"; exit 1; fi

# The performance table: each program measured side by side with its floor in one run, on a
# virtual display, with the ratios against their goals (a few minutes).
bench: build
	bash bench/BenchTable.sh $(BUILD_DIR)
	@if [ -f $(WEB_DIR)/vastrel/index.html ]; then /usr/bin/python3 bench/WebStartup.py $(WEB_DIR); \
	else echo "The pages' start-up: not measured, no pages in $(WEB_DIR) (make web)"; fi

# Both programs played under valgrind memcheck on a virtual display; logs in $(BUILD_DIR)/memcheck/.
memcheck: build
	bash bench/memcheck.sh $(BUILD_DIR)

# The rotation puzzle runs in its working folder. Without a display it runs under Xvfb (silent), a
# screenshot of the screen is saved to build/screenshots/, and the game is closed.
VASTREL_RUN  := $(abspath $(BUILD_DIR))/run/vastrel
SCREENSHOTS  := $(abspath $(BUILD_DIR))/screenshots
play: build
ifeq ($(DISPLAY),)
	@mkdir -p $(SCREENSHOTS)
	cd $(VASTREL_RUN) && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24 -wr" sh -c '\
		../../bin/vastrel & game=$$!; \
		timeout 20 xdotool search --sync --onlyvisible --name "^Vastrel$$" >/dev/null && sleep 1 && \
		import -window root $(SCREENSHOTS)/vastrel.png; \
		kill -TERM $$game; wait $$game'
	@echo "No display here: the game ran under Xvfb; its screen is in $(SCREENSHOTS)/vastrel.png"
else
	cd $(VASTREL_RUN) && ../../bin/vastrel
endif

# The physics puzzle runs in its working folder, where its engine writes log.txt. Without a display
# it runs under Xvfb, a screenshot of its window is saved to build/screenshots/game.png, and the
# game is closed.
GAME_RUN     := $(abspath $(BUILD_DIR))/run/game
GAME_CAPTION := ^This is a physical puzzle, baby!$$

play-game: build
	@mkdir -p $(GAME_RUN)
ifeq ($(DISPLAY),)
	@mkdir -p $(SCREENSHOTS)
	cd $(GAME_RUN) && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '\
		../../bin/game & game=$$!; \
		window=$$(timeout 20 xdotool search --sync --onlyvisible --name "$(GAME_CAPTION)" | head -1); \
		[ -n "$$window" ] && sleep 1 && import -window "$$window" $(SCREENSHOTS)/game.png; \
		kill -TERM $$game; wait $$game'
	@echo "No display here: the game ran under Xvfb; its screen is in $(SCREENSHOTS)/game.png"
else
	@echo "A and D roll the ball, W jumps, two left clicks tie a rope (right click cancels),"
	@echo "Q and E lengthen and shorten ropes at the ball, F cuts them, space throws a box, Escape quits."
	cd $(GAME_RUN) && ../../bin/game
endif

# Both games under PREFIX (staged under DESTDIR when given). The installed tree finds its data
# from the programs' own folder, so it runs from wherever it is put.
PREFIX       := /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian package of both games, in $(BUILD_DIR)/package/.
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR)
