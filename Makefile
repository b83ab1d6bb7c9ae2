# A thin front for CMake. Each target first installs the Debian packages that it needs and lacks.

SCRIPT ?= examples/tour.tcl
SECONDS ?= 60
PYTHON ?= /usr/bin/python3
PREFIX ?= /usr/local
JOBS ?= $(shell getconf _NPROCESSORS_ONLN)

BUILD_PACKAGES = g++ cmake tcl tcl-dev liblapack-dev libopenblas0-serial
TEST_PACKAGES = $(BUILD_PACKAGES) binutils libgtest-dev pkgconf
SOURCES = $(shell find generic tests bench examples -name '*.cpp' -o -name '*.h' -o -name '*.c')

# $(call build,PRESET,TARGET)
build = cmake --preset $(1) --log-level=WARNING >/dev/null && cmake --build build/$(1) -j $(JOBS) --target $(2)
run_tests = ctest --test-dir build/$(1) -j $(JOBS) --output-on-failure --no-tests=error

MAKEFLAGS += --no-print-directory
.PHONY: all run install test sanitize lint fuzz bench format clean

all:
	@tools/need-packages $(BUILD_PACKAGES)
	@$(call build,release,zelkar)

run: all
	@TCLLIBPATH="{$(CURDIR)/build/release} $$TCLLIBPATH" tclsh "$(SCRIPT)"

install: all
	@DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

test:
	@tools/need-packages $(TEST_PACKAGES)
	@$(call build,release,all)
	$(call run_tests,release)

sanitize:
	@tools/need-packages $(TEST_PACKAGES)
	@$(call build,sanitize,all)
	$(call run_tests,sanitize)

lint:
	@tools/need-packages $(BUILD_PACKAGES) clang-format clang-tidy
	@cmake --preset release >/dev/null
	@clang-format --dry-run --Werror $(SOURCES)
	find generic -name '*.cpp' | xargs -n 1 -P $(JOBS) clang-tidy -p build/release --quiet

# Each of the two targets runs for SECONDS, on half of the processors.
fuzz:
	@tools/need-packages $(BUILD_PACKAGES) clang libclang-rt-dev
	@$(call build,fuzz,all)
	@tools/fuzz build/fuzz $(SECONDS) $$((($(JOBS) + 1) / 2))

# ROWS is a regular expression that picks rows by name.
bench:
	@PYTHON=$(PYTHON) tools/need-packages $(BUILD_PACKAGES) python3-numpy python3-scipy python3-numexpr
	@$(call build,release,zelkar plain_loops)
	@$(PYTHON) bench/run.py build/release '$(ROWS)'

format:
	@tools/need-packages clang-format
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
