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
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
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

play: build
	./build/tellur2

bench: build
	./build/tellur2_bench

clean:
	rm -rf build build-asan build-fuzz build-coverage
