# Thin wrapper over CMake: `make play` builds and starts the game (nothing
# but a compiler, CMake and Ninja needed), `make check` builds and runs every
# test and check there is (what CI runs), `make test` only the program's own
# tests, `make web` builds the web page, `make deb` the Debian package (in
# build-deb/).
BUILD ?= build
JOBS ?= $(shell nproc)
WEB_BUILD ?= $(BUILD)-wasm
PORT ?= 8316
# Emscripten's tools find their node modules through NODE_PATH; its programs
# run under node only without node's own fetch.
EMSDK_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: play test check sanitize bench soak fuzz check-story map deb deps clean web web-test web-serve

play:
	@tools/install-deps play
	cmake -S . -B $(BUILD) -G Ninja >/dev/null
	cmake --build $(BUILD) --target pavis3 -j $(JOBS)
	./$(BUILD)/pavis3

test: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# Everything CI checks, installing what it needs: tools/check-all.
check:
	@tools/check-all

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# and with every warning an error.
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAVIS3_SANITIZE=ON -DPAVIS3_WERROR=ON
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)-sanitize --output-on-failure --no-tests=error -j $(JOBS)

bench:
	@tools/install-deps bench
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) --target pavis3_bench ncurses_replay -j $(JOBS)
	./$(BUILD)/bench/pavis3_bench

# The web page, built with emscripten into one folder, $(WEB_BUILD)/site/,
# with the core's in-memory tests for node beside it. Built for size: a
# fifth smaller than for speed, the title shown about as soon.
web:
	@tools/install-web-deps
	$(EMSDK_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
	$(EMSDK_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The in-memory tests under node, then the page played in headless Chromium.
web-test: web
	@tools/install-web-deps --test
	ctest --test-dir $(WEB_BUILD) --output-on-failure --no-tests=error -j $(JOBS)
	cd web && SITE=../$(WEB_BUILD)/site SCREENSHOTS=../$(WEB_BUILD)/screenshots node --test tests/

# Serves the page on 127.0.0.1 only.
web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site $(PORT)

# The author's check of the whole story; fails on any fault.
check-story: deps
	cmake -S . -B $(BUILD) -G Ninja >/dev/null
	cmake --build $(BUILD) --target pavis3-story -j $(JOBS)
	./$(BUILD)/pavis3-story check

# The story's map, drawn again from the scene records: docs/story-map.dot
# and docs/story-map.svg. Installs Graphviz when it is missing.
map: deps
	@tools/install-graphviz
	cmake -S . -B $(BUILD) -G Ninja >/dev/null
	cmake --build $(BUILD) --target pavis3-story -j $(JOBS)
	mkdir -p docs
	./$(BUILD)/pavis3-story map > docs/story-map.dot
	dot -Tsvg docs/story-map.dot -o docs/story-map.svg

# The package puts the game where Debian puts games: /usr/games.
deb:
	@tools/install-deps play
	cmake -S . -B $(BUILD)-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DPAVIS3_BINDIR=games
	cmake --build $(BUILD)-deb --target pavis3 -j $(JOBS)
	cd $(BUILD)-deb && cpack -G DEB

# A million random answers through the story: runs end properly, memory stays flat.
soak: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) --target story_soak -j $(JOBS)
	./$(BUILD)/bench/story_soak

# Every fuzzer at once for FUZZ_SECONDS; fails on any finding.
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) tools/run-fuzzers $(FUZZ_SECONDS)

deps:
	@tools/install-deps test

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-wasm $(BUILD)-deb build-clang build-fuzz
