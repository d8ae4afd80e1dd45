# Thin wrapper over CMake: `make play` builds and starts the game (nothing
# but a compiler, CMake and Ninja needed), `make check` builds and runs every
# test and check there is (what CI runs), `make test` only the program's own
# tests, `make web` builds the web page, `make deb` the Debian package (in
# build-deb/), `make windows` the Windows program and its zip (in
# build-windows/). Only play, check and deps install packages (tools/install-deps);
# every other target says what is missing and stops.
BUILD ?= build
JOBS ?= $(shell nproc)
PORT ?= 8316
SETS ?= test
# The package's maintainer, for whoever publishes it (tools/build-deb).
MAINTAINER ?=
export MAINTAINER
# Emscripten's tools find their node modules through NODE_PATH (the web
# preset sets it for the configure step).
EMSDK_ENV = NODE_PATH=/usr/share/nodejs

# One configure step for every build: a preset of CMakePresets.json, in the
# preset's own folder or the one given second.
configure = cmake --preset $(1) $(if $(2),-B $(2)) >/dev/null
# Each build's packages there, or a word on what to install.
needs = tools/install-deps --check $(1)

.PHONY: play test check sanitize bench soak fuzz check-story map deb deps clean web web-test web-serve windows windows-test

play:
	@tools/install-deps play
	$(call configure,default,$(BUILD))
	cmake --build $(BUILD) --target pavis3 -j $(JOBS)
	./$(BUILD)/pavis3

test:
	@$(call needs,test)
	$(call configure,default,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# Everything CI checks, installing what it needs: tools/check-all.
check:
	@tools/check-all

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# and with every warning an error.
sanitize:
	@$(call needs,test)
	$(call configure,sanitize)
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j $(JOBS)

bench:
	@$(call needs,bench)
	$(call configure,default,$(BUILD))
	cmake --build $(BUILD) --target pavis3_bench ncurses_replay -j $(JOBS)
	./$(BUILD)/bench/pavis3_bench

# The web page, built with emscripten into one folder, build-wasm/site/,
# with the core's in-memory tests for node beside it. Built for size: a
# fifth smaller than for speed, the title shown about as soon.
web:
	@$(call needs,web)
	$(call configure,web)
	$(EMSDK_ENV) cmake --build build-wasm -j $(JOBS)

# The in-memory tests under node, then the page played in headless Chromium.
web-test: web
	@$(call needs,web-test)
	ctest --test-dir build-wasm --output-on-failure --no-tests=error -j $(JOBS)
	cd web && SITE=../build-wasm/site SCREENSHOTS=../build-wasm/screenshots node --test tests/

# The Windows console program, cross-built with MinGW-w64:
# build-windows/pavis3.exe, and the zip for players beside it.
windows:
	@$(call needs,windows)
	$(call configure,windows)
	cmake --build build-windows -j $(JOBS)

# The core's tests and the golden runs of pavis3.exe, under Wine. On a
# loaded two-core machine a Wine start now and then fails before the test
# runs at all, so a failing test gets one more start here; the same tests
# run natively (make test) with no second chance, so a real fault in them
# still fails there.
windows-test: windows
	ctest --test-dir build-windows --output-on-failure --no-tests=error -j $(JOBS) --repeat until-pass:2

# Serves the page on 127.0.0.1 only.
web-serve: web
	node web/serve.mjs build-wasm/site $(PORT)

# The author's check of the whole story; fails on any fault.
check-story:
	@$(call needs,test)
	$(call configure,default,$(BUILD))
	cmake --build $(BUILD) --target pavis3-story -j $(JOBS)
	./$(BUILD)/pavis3-story check

# The story's map, drawn again from the scene records: docs/story-map.dot
# and docs/story-map.svg.
map:
	@$(call needs,play graphviz)
	$(call configure,default,$(BUILD))
	cmake --build $(BUILD) --target pavis3-story -j $(JOBS)
	mkdir -p docs
	./$(BUILD)/pavis3-story map > docs/story-map.dot
	dot -Tsvg docs/story-map.dot -o docs/story-map.svg

# The Debian package, build-deb/pavis3_VERSION_ARCH.deb, the game in
# /usr/games; the same bytes from every build of the same commit.
deb:
	@$(call needs,play package)
	$(call configure,deb)
	tools/build-deb build-deb

# A million random answers through the story: runs end properly, memory stays
# flat. Then the game killed 1,000 times by random signals at random moments:
# the terminal given back every time.
soak:
	@$(call needs,test)
	$(call configure,default,$(BUILD))
	cmake --build $(BUILD) --target story_soak pavis3_program_tests -j $(JOBS)
	./$(BUILD)/bench/story_soak
	PAVIS3_KILLS=1000 ./$(BUILD)/tests/program/pavis3_program_tests --gtest_filter='RandomKills.*'

# Every fuzzer at once for FUZZ_SECONDS; fails on any finding.
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) tools/run-fuzzers $(FUZZ_SECONDS)

# Installs the packages of SETS (default: test), e.g. make deps SETS="web package".
deps:
	@tools/install-deps $(SETS)

clean:
	rm -rf $(BUILD) build-debug build-release build-sanitize build-wasm build-deb build-clang build-fuzz build-windows
