# ZENTAR: `make run` builds and starts the program on the bundled data; `make test` builds and
# runs every test, then again under AddressSanitizer and UndefinedBehaviorSanitizer, then each
# fuzz target for a few seconds on its corpus.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANITIZED_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 5

.PHONY: deps build run test test-plain test-sanitized fuzz-build fuzz-smoke clean

deps:
	@sh tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	ZENTAR=$(CURDIR)/data/ $(BUILD)/shell/zentar $(ARGS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitized: deps
	cmake -S . -B $(SANITIZED_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZENTAR_WERROR=ON \
	    -DZENTAR_SANITIZE=ON -DZENTAR_BENCH=OFF
	cmake --build $(SANITIZED_BUILD) -j $(JOBS)
	cd $(SANITIZED_BUILD) && ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets of fuzz/, built with clang in a build of their own.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DZENTAR_WERROR=ON -DZENTAR_FUZZ=ON -DZENTAR_TESTS=OFF -DZENTAR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target zentar_fuzzers -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS on its committed corpus.
fuzz-smoke: fuzz-build
	sh fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

test: test-plain test-sanitized fuzz-smoke

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(FUZZ_BUILD)
