# SPDX-License-Identifier: MIT
# Two commands do all set-up on a fresh Debian machine: `make run` and `make test`.

BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=
# make install and make uninstall: where, and under which staging root (packagers).
PREFIX ?= /usr/local
DESTDIR ?=

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# make run needs only the editor's packages; make bench, make package and make test add theirs.
RUN_PACKAGES := cmake make g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libxcb-xkb-dev libxcb-xinput-dev zlib1g-dev libpng-dev
BENCH_PACKAGES := $(RUN_PACKAGES) libbenchmark-dev xvfb xauth
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libbenchmark-dev xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox imagemagick python3 \
	clang-14 clang-format-14 libclang-rt-14-dev valgrind desktop-file-utils appstream man-db dpkg-dev \
	console-setup-linux kbd xfonts-utils bdf2psf cc65 acme gcc python3-pil lintian weston qt6-wayland wl-clipboard ccache \
	pasmo z80asm nasm dasm srecord iverilog \
	dosbox fuse-emulator-gtk opense-basic openmsx cbios
# The painting stroke in the real editor (make bench-stroke): an XTest driver and its display.
STROKE_PACKAGES := $(RUN_PACKAGES) xvfb xauth xdotool imagemagick python3 libxtst-dev openbox
STROKE_MOVES ?= 10000
STROKE_RATE ?= 1000

# The checked builds of `make test`: sanitizers, libFuzzer (clang), valgrind over one test.
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 3
VALGRIND_TESTS ?= shell_test overview_test files_charset_test hardening_regressions_test
SOAK_EVENTS ?= 20000000
SOAK_SECONDS ?= 3600

.PHONY: test-machines
.PHONY: run test bench bench-stroke build editor installable install uninstall test-install test-sanitize-tools deps test-deps bench-deps package-deps package contact-sheet screenshot clean
.PHONY: format check-format check-layers check-spdx
.PHONY: test-sanitize test-valgrind test-fuzz fuzz fuzz-build soak

# Installs only what is missing, and nothing when all is present.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps:
	$(call install_missing,$(TEST_PACKAGES))

bench-deps:
	$(call install_missing,$(BENCH_PACKAGES))

package-deps:
	$(call install_missing,$(PACKAGE_PACKAGES))

# Where ccache is installed, every build goes through it (make test builds the same sources
# in more than one folder); paths under this folder count as the same in each.
CCACHE_LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR ?= $(CURDIR)

# A new build directory starts without tests and benchmarks, so the editor needs none of
# their libraries; `build` switches both on in the same directory and builds everything.
# A configure that fails leaves no cache behind, so the next make configures afresh.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPIXMOSA_TESTS=OFF -DPIXMOSA_BENCH=OFF $(CCACHE_LAUNCHER) \
		|| { rm -f $(BUILD)/CMakeCache.txt; exit 1; }

editor: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target pixmosa

# The editor, the converter, the icons and the man pages: all that the install rules take.
installable: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target installable

build: $(BUILD)/CMakeCache.txt
	@grep -q '^PIXMOSA_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt && grep -q '^PIXMOSA_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt \
		|| cmake -S . -B $(BUILD) -DPIXMOSA_TESTS=ON -DPIXMOSA_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory installable
	./$(BUILD)/pixmosa $(ARGS)

# sudo make install [PREFIX=/usr/local] [DESTDIR=]; make uninstall with the same two removes
# exactly the files that put there (listed by installing into a scratch folder).
install: deps
	@$(MAKE) --no-print-directory installable
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall: deps
	@$(MAKE) --no-print-directory installable
	@list=$$(mktemp -d) && trap 'rm -rf "$$list"' EXIT && \
	DESTDIR="$$list" cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null && \
	(cd "$$list" && find . ! -type d | sed 's|^\./||' | sort) | while read -r f; do \
		if [ -e "$(DESTDIR)/$$f" ] || [ -L "$(DESTDIR)/$$f" ]; then rm -f "$(DESTDIR)/$$f" && echo "-- Removed: $(DESTDIR)/$$f"; fi; \
	done; \
	rmdir "$(DESTDIR)$(PREFIX)/share/doc/pixmosa" 2>/dev/null; true

# The Debian package, $(BUILD)/pixmosa_<version>_<arch>.deb.
package: package-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target package

test: test-deps
	@$(MAKE) --no-print-directory check-layers check-spdx check-format
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-install
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory test-valgrind
	@$(MAKE) --no-print-directory test-fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

# The programs that show a set (.com, .tap, .rom) in DOSBox, Fuse and openMSX; part of make test.
test-machines: test-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target pixmosa-convert
	scripts/machine-tests $(BUILD)/pixmosa-convert

# The layers include only downward; every source is as clang-format writes it.
CLANG_FORMAT ?= clang-format-14
FORMATTED = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

check-layers:
	scripts/check-layers src

# The licence line at the top of every source file (scripts/add-spdx puts it there).
check-spdx:
	scripts/check-spdx

format:
	$(CLANG_FORMAT) -i $(FORMATTED)

check-format:
	$(CLANG_FORMAT) --dry-run --Werror $(FORMATTED)

# A new user's way in: a fresh folder configured and built as make run does it, then
# cmake --install, make install and make uninstall into scratch folders (ccache keeps the
# second build of the same sources cheap).
INSTALL_BUILD ?= build-install
test-install:
	scripts/check-fresh-install $(INSTALL_BUILD) $(JOBS)

# Every headless test and every Qt test (on Qt's offscreen platform) again, built with
# AddressSanitizer and UndefinedBehaviorSanitizer. The runs of the whole editor under Xvfb
# and the install and package checks stay with the plain build, as do the runs of the tools
# and emulators (`make test-sanitize-tools` runs those sanitized too, for a longer check).
# No leak is suppressed.
ASAN_TOOL_TESTS := interchange|machines
ASAN_SKIP := e2e_1|e2e_2|e2e_wayland|desktop_install|desktop_package|$(ASAN_TOOL_TESTS)
# -O1 and line tables only: the sanitizers' reports keep their files and lines, and the build
# takes about half the time of -O2 -g.
ASAN_FLAGS := -O1 -g1 -DNDEBUG
$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(ASAN_FLAGS)" \
		-DCMAKE_C_FLAGS_RELWITHDEBINFO="$(ASAN_FLAGS)" -DPIXMOSA_SANITIZE=ON -DPIXMOSA_QT=ON -DPIXMOSA_BENCH=OFF $(CCACHE_LAUNCHER)

test-sanitize: $(ASAN_BUILD)/CMakeCache.txt
	@grep -q '^PIXMOSA_QT:BOOL=ON' $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) -DPIXMOSA_QT=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		xvfb-run -a ctest --output-on-failure -j $(JOBS) -E '^($(ASAN_SKIP))$$'

test-sanitize-tools: $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		xvfb-run -a ctest --output-on-failure -j $(JOBS) -R '^($(ASAN_TOOL_TESTS))$$'

# Memory errors and definite leaks in the plain build, under valgrind.
test-valgrind:
	@for t in $(VALGRIND_TESTS); do echo "== valgrind $$t"; \
		valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite ./$(BUILD)/$$t --gtest_brief=1 || exit 1; done

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXMOSA_FUZZ=ON \
		-DPIXMOSA_QT=OFF -DPIXMOSA_TESTS=OFF -DPIXMOSA_BENCH=OFF $(CCACHE_LAUNCHER)

fuzz-build: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

test-fuzz: fuzz-build
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

fuzz: test-deps
	@$(MAKE) --no-print-directory test-fuzz

# The random session, long and with a seed from the clock (printed first).
soak: test-deps
	@$(MAKE) --no-print-directory build
	PIXMOSA_SESSION_SEED=clock PIXMOSA_SESSION_EVENTS=$(SOAK_EVENTS) PIXMOSA_SESSION_SECONDS=$(SOAK_SECONDS) \
		./$(BUILD)/random_session_test

bench: bench-deps $(BUILD)/CMakeCache.txt
	@grep -q '^PIXMOSA_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DPIXMOSA_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	@# Fresh settings and state: a mode kept by the user's own runs would change what is measured.
	@fresh=$$(mktemp -d); over=; for b in $(BUILD)/*_bench; do echo "== $$b"; \
	  XDG_CONFIG_HOME=$$fresh/config XDG_STATE_HOME=$$fresh/state xvfb-run -a $$b || over="$$over $${b##*/}"; done; \
	rm -rf "$$fresh"; \
	if [ -n "$$over" ]; then echo "bench: a budget is over its limit in:$$over"; exit 1; fi; \
	echo "bench: every budget within its limit"

# A scripted stroke over the glyph editor with the 80 x 50 map shown, on a private Xvfb display.
bench-stroke:
	$(call install_missing,$(STROKE_PACKAGES))
	@$(MAKE) --no-print-directory editor
	bench/xvfb/stroke $(BUILD)/pixmosa $(STROKE_MOVES) $(STROKE_RATE)

# Planted faults: small careless changes made one at a time, each against the tests that
# should catch it, in a build folder of their own (build-faults); prints the score. Not part of
# make test: about 20 minutes on two busy cores. ARGS names rows (scripts/planted-faults --list).
.PHONY: planted-faults
planted-faults: test-deps
	scripts/planted-faults $(ARGS)

contact-sheet: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target contact_sheet
	./$(BUILD)/contact_sheet $(BUILD)/contact-sheet.png
	@echo "wrote $(BUILD)/contact-sheet.png"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(INSTALL_BUILD)
