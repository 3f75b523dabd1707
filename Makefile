BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# A warning in the project's own code fails these builds; WERROR=OFF lets one
# through.
WERROR ?= ON

.PHONY: all deps configure build test run bench clean format format-check test-asan fuzz fuzz-ci package

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQUILLFEN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The offscreen benchmarks, then the real program beside Geany on a virtual
# display where Xvfb and Geany are there (bench/setup-screen.sh installs them).
bench: build
	$(BUILD_DIR)/bench/quillfen_bench
	@if command -v xvfb-run >/dev/null && command -v geany >/dev/null && \
		[ -x $(BUILD_DIR)/bench/screen_probe ]; then \
		BUILD_DIR=$(BUILD_DIR) bench/screen.sh; \
	else \
		echo "make bench: no Xvfb, Geany or X development files for bench/screen.sh;" \
			"bench/setup-screen.sh installs them"; \
	fi

# Only the program and what it links: the tests and benchmarks wait for
# `make test` and `make bench`.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quillfen
	$(BUILD_DIR)/quillfen

# A Debian package of the program, quillfen_<version>_<arch>.deb, here:
# `apt install ./quillfen_*.deb` installs it with what it needs.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quillfen quillfen_data
	@cd $(BUILD_DIR) && cpack -G DEB -B $(CURDIR)/$(BUILD_DIR)/package >/dev/null
	@cp $(BUILD_DIR)/package/quillfen_*.deb .
	@ls quillfen_*.deb

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its
# own build folder. Any finding, leaks included, fails the test that made it;
# only leaks inside the system libraries listed in scripts/lsan-suppressions
# are let through. Unoptimised with line tables only: it builds in about half
# the time of an optimised build with full debug information, and the
# sanitizers see every access.
ASAN_BUILD_DIR ?= build-asan
SANITIZE = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
ASAN_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE= \
		-DCMAKE_CXX_FLAGS="$(SANITIZE) -O0 -g1" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" \
		-DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE)" -DQUILLFEN_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(ASAN_ENV) \
		ctest --output-on-failure -j $(JOBS)

# libFuzzer targets (fuzz/) built with clang under ASan and UBSan; each runs
# FUZZ_SECONDS, FUZZ_JOBS at a time. fuzz-ci is the short run CI makes.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2

fuzz: deps
	@cmake -S fuzz -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLFEN_WERROR=$(WERROR) >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS)

fuzz-ci:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30

CXX_SOURCES = find src tests bench fuzz -name '*.cpp' -o -name '*.h'

format:
	@$(CXX_SOURCES) | xargs clang-format -i

# Fails, naming the lines, where a file is not as `make format` leaves it.
format-check:
	@$(CXX_SOURCES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR)
