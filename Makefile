# tibble: the two commands a new machine needs are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

# The reliability campaign (docs/reliability.md): fuzzing, a long soak, ThreadSanitizer.
FUZZ_SECONDS ?= 20
SOAK_KILLS ?= 300
SOAK_TOUCHES ?= 200
SOAK_FUZZ_SECONDS ?= 180

.PHONY: deps dev release play test bench check-content clean format fuzz soak tsan web web-build test-web bench-web

deps:
	@scripts/install-deps

dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: release
	build/release/app/tibble $(ARGS)

test: dev web-build
	ctest --preset dev -j $(JOBS) --timeout 600

bench: release
	scripts/run-benchmarks build/release

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz build/fuzz $(FUZZ_SECONDS)

soak: dev
	TIBBLE_SOAK_KILLS=$(SOAK_KILLS) build/dev/tests/e2e/test_e2e --gtest_filter='CrashSafety.*'
	TIBBLE_SOAK_TOUCHES=$(SOAK_TOUCHES) build/dev/tests/soak/test_soak_monkey
	$(MAKE) fuzz FUZZ_SECONDS=$(SOAK_FUZZ_SECONDS)

# The tests that touch threads: HTTP (and the daily bonus over it), adverts, the main-thread queue,
# audio, the store.
space := $(subst ,, )
TSAN_TESTS = test_engine_services test_engine_services_i18n test_engine_audio test_game_services test_game_core
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_TESTS)
	ctest --preset tsan -j $(JOBS) --timeout 600 -L '^($(subst $(space),|,$(strip $(TSAN_TESTS))))$$'

# The browser build: emscripten into build/emscripten, the site (page, script, wasm, data, offline
# worker) in build/web. It takes the texture atlas from the dev build's tool.
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_CCACHE = $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

web-build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target tibble_atlas
	$(WEB_ENV) emcmake cmake -S . -B build/emscripten -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_FLAGS_RELEASE=-O2 $(WEB_CCACHE)
	$(WEB_ENV) cmake --build build/emscripten -j $(JOBS)

web: web-build
	scripts/serve-web --dir build/web --host $(WEB_HOST) --port $(WEB_PORT)

test-web: web-build
	node tests/web/browser-test.js build/web

bench-web: web-build
	node bench/web/bench-web.js build/web

check-content: release
	build/release/app/tibble --check-content

format:
	find engine game app tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
