# A thin front for the CMake presets; see docs/building.md.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 120
STRESS_SEEDS ?= 30
STRESS_SECONDS ?= 20
HOSTS ?= build/hosts
SOURCES = $(shell find src tests bench tools -name '*.cpp' -o -name '*.h')

build = cmake --preset $(1) --log-level=WARNING >/dev/null && cmake --build --preset $(1) -j $(JOBS)
check = $(call build,$(1)) && ctest --preset $(1) -j $(JOBS)

.PHONY: all demo screenshots test sanitize tsan native hosts bench fuzz lint format setup clean help

all: ## Build the plug-ins into dist/
	$(call build,windows) --target dist

demo: setup ## Install what is missing, build the plug-ins and play a sound through one into dist/demo.wav
	$(call build,windows) --target demo

screenshots: setup ## Save a picture of every editor into build/screenshots/
	$(call build,windows) --target dist host
	tools/host/screenshots

test: setup ## Run the tests of the Windows build under Wine
	$(call check,windows)

sanitize: setup ## Run the tests of the native build under ASan and UBSan
	$(call check,sanitize)

tsan: setup ## Run the tests of the native build under ThreadSanitizer
	$(call check,tsan)

native: setup ## Build the whole tree of the quick native loop, without running its tests
	$(call build,native)

hosts: setup ## Load every library in three outside hosts, whose programs HOSTS (build/hosts) holds
	$(call build,windows) --target dist
	JOBS=$(JOBS) tools/hosts/run $(HOSTS)

bench: setup ## Run the benchmarks
	$(call build,bench) --target benchmarks
	set -e; for program in build/bench/bin/*_bench; do $$program; done
	$(call build,windows) --target products_bench
	tools/wine/run build/windows/bin/products_bench.exe dist/vst2/*.dll
	tools/wine/run build/windows/bin/products_bench.exe --changes dist/vst2/*.dll
	tools/wine/run build/windows/bin/products_bench.exe --blocks dist/vst2/*.dll

fuzz: setup ## Run every fuzz target for FUZZ_SECONDS, then every product at random settings for STRESS_SEEDS seeds of STRESS_SECONDS, one product after another: about 35 minutes, 70 on a busy machine
	$(call build,fuzz) --target fuzzers
	tools/fuzz/run $(FUZZ_SECONDS)
	$(call build,native) --target plugin_shell_tests
	QUILLFERN_STRESS_SEEDS=$(STRESS_SEEDS) QUILLFERN_STRESS_SECONDS=$(STRESS_SECONDS) \
		build/native/bin/plugin_shell_tests --gtest_filter='*RandomSettingsStress*'

lint: setup ## Check formatting, the order of the layers, that Win32 stays under win32/, that no wait can lose its wake-up and that no test waits a fixed time
	tools/lint/check-layers
	tools/lint/check-waits
	tools/lint/check-fixed-waits
	@clang-format --dry-run --Werror $(SOURCES)

format: ## Format the sources in place
	@clang-format -i $(SOURCES)

setup: ## Install the Debian packages that are missing
	@tools/setup/install-packages

clean: ## Remove everything that was built
	rm -rf build dist

help: ## List these commands
	@awk -F ':.*## ' '/^[a-z]+:.*## / { printf "make %-12s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)
