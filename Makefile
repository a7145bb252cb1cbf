# Thin entry points; the work is in scripts/ and CMake.
BUILD_DIR ?= build

.PHONY: build run test bench soak fuzz setup clean install uninstall deb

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

# Drawer rounds in the desktop host with its processes' memory (SOAK_ROUNDS, default 300).
soak: build
	@scripts/soak

# Each fuzz harness for FUZZ_SECONDS (default 60) seconds.
fuzz: setup
	@scripts/fuzz

# For this user, without root: ~/.local/bin, the menu entry and the icons (PREFIX=... for elsewhere).
install: build
	@scripts/install

uninstall:
	@scripts/install --uninstall

# The Debian package (build/deb/paxolune_<version>_<arch>.deb), installing to /usr.
deb: build
	@scripts/deb

clean:
	rm -rf $(BUILD_DIR) build-fuzz dist
