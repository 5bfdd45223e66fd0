# tibble: the two commands a new machine needs are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

# The reliability campaign (docs/reliability.md): fuzzing, a long soak, ThreadSanitizer.
FUZZ_SECONDS ?= 20
SOAK_KILLS ?= 300
SOAK_TOUCHES ?= 200
SOAK_FUZZ_SECONDS ?= 180

.PHONY: deps dev release play test bench check-content clean format fuzz soak tsan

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

check-content: release
	build/release/app/tibble --check-content

format:
	find engine game app tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
