# The project's commands. `make play` opens the game; `make test` runs every check.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# `make install` puts the programs, the default world, the desktop entry, the
# icons and the metadata under PREFIX (DESTDIR stages them elsewhere).
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: play test deps build build-asan fuzz bench clean install deb

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTELLUR2_SANITIZE=ON -DTELLUR2_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-asan -j $(JOBS)

# Everything: the normal build's tests, the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a short run of every fuzzer.
test: build build-asan
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	@if [ -x scripts/run-fuzzers ]; then scripts/run-fuzzers; fi

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# A Debian package under build/, for apt install ./build/tellur2_*.deb
deb: build
	cd build && cpack -G DEB

# Only what playing needs: the program and the default world, not the tests,
# benchmarks or fuzzers. A new build tree is made without the tests (`make
# build` and `make test` turn them on again); one that has them keeps them.
PLAY_TESTING := $(if $(wildcard build/CMakeCache.txt),,-DBUILD_TESTING=OFF)
play:
	@echo "make play: checking the packages the game needs (scripts/install-deps play)"
	@scripts/install-deps play
	@echo "make play: configuring the build in build/"
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PLAY_TESTING) $(CMAKE_FLAGS) >/dev/null
	@echo "make play: building the game program and compiling the default world (the tests are not built; a first build takes a few minutes)"
	@cmake --build build -j $(JOBS) --target tellur2 default_world
	@echo "make play: opening the game window: build/tellur2"
	./build/tellur2

bench: build
	./build/tellur2_bench

clean:
	rm -rf build build-asan build-fuzz build-coverage
