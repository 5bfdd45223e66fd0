# tibble: the two commands a new machine needs are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps dev release play test bench check-content clean format web web-build test-web bench-web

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
