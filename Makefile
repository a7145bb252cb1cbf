# Thin entry points; the work is in scripts/ and CMake.
BUILD_DIR ?= build

.PHONY: build run test bench setup clean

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

clean:
	rm -rf $(BUILD_DIR) dist
