# ZENTAR: `make run` builds and starts the program on the bundled data; `make test` builds and
# runs every test, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANITIZED_BUILD ?= build-sanitize

.PHONY: deps build run test test-plain test-sanitized clean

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

test: test-plain test-sanitized

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD)
