# The two commands a new machine needs:
#   make run    set up, build and open the calendar window
#   make test   set up, build and run every test
# Setup installs the Debian and npm packages the project needs (tools/setup.sh, idempotent).

BUILD      ?= build
PREFIX     ?= $(HOME)/.local
# Warnings are errors in CI; locally they stay warnings so a new compiler does not block a run.
WERROR     ?= $(if $(CI),ON,OFF)
CMAKE_ARGS ?=

.PHONY: all setup configure build run test test-native test-page test-e2e install bench fuzz clean

all: build

setup:
	@bash tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DVEMO_WERROR=$(WERROR) $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found. Run the calendar on a virtual display with:"; \
	  echo "  WEBKIT_DISABLE_COMPOSITING_MODE=1 xvfb-run -a -s '-screen 0 1400x900x24' $(BUILD)/host/vemo-calendar"; \
	  echo "(a virtual display has no GPU, so WebKit draws without compositing)"; \
	  exit 1; \
	fi
	@$(BUILD)/host/vemo-calendar

test: build
	@$(MAKE) --no-print-directory test-page test-e2e test-native

test-native:
	@ctest --test-dir $(BUILD) --output-on-failure -j 2

test-page:
	@npm run --silent lint
	@VEMO_WASM_MODULE=$(abspath $(BUILD))/wasm/vemo_core.mjs npx --no-install vitest run --project unit

test-e2e:
	@VEMO_BUILD_DIR=$(abspath $(BUILD)) VEMO_WASM_MODULE=$(abspath $(BUILD))/wasm/vemo_core.mjs \
	  npx --no-install vitest run --project e2e

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	@$(BUILD)/core/vemo_core_bench

# libFuzzer with the address and undefined-behaviour sanitizers; FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 60
fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVEMO_FUZZ=ON -DVEMO_BUILD_HOST=OFF \
	  -DVEMO_BUILD_PAGE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build build-fuzz --target $$(cd core/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$$//')
	@for f in build-fuzz/core/fuzz/*_fuzz; do \
	  echo "== $$f"; \
	  mkdir -p build-fuzz/corpus/$$(basename $$f); \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build-fuzz/corpus/$$(basename $$f) \
	      core/fuzz/corpus/$$(basename $$f) || exit 1; \
	done

clean:
	@rm -rf $(BUILD) build-fuzz
