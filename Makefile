# Thin entry points; the work is in scripts/ and CMake.
BUILD_DIR ?= build

.PHONY: build run test bench fuzz setup clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j$$(nproc)

run: build
	@scripts/run

test: build
	@scripts/test

bench: build
	@scripts/bench

# Each fuzz harness for FUZZ_SECONDS (default 60) seconds.
fuzz: setup
	@scripts/fuzz

clean:
	rm -rf $(BUILD_DIR) build-fuzz dist
