# Thin wrapper over CMake: `make play` builds and starts the game,
# `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test sanitize bench deps clean

play: deps
	cmake -S . -B $(BUILD) -G Ninja >/dev/null
	cmake --build $(BUILD) --target pavis3 -j $(JOBS)
	./$(BUILD)/pavis3

test: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# and with every warning an error.
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAVIS3_SANITIZE=ON -DPAVIS3_WERROR=ON
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)-sanitize --output-on-failure --no-tests=error -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)
	./$(BUILD)/bench/pavis3_bench

deps:
	@tools/install-deps

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize build-clang
