# tibble: the two commands a new machine needs are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps dev release play test bench check-content clean format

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

test: dev
	ctest --preset dev -j $(JOBS) --timeout 600

bench: release
	scripts/run-benchmarks build/release

check-content: release
	build/release/app/tibble --check-content

format:
	find engine game app tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
