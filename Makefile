# ZENTAR: `make run` builds the program alone and starts it on the bundled data; `make test`
# builds and runs every test, then again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a few seconds on its corpus.
# `make install PREFIX=...` installs it (DESTDIR stages the installation elsewhere);
# `make package` builds the Debian package in $(PACKAGE_BUILD)/.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANITIZED_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 5
PACKAGE_BUILD ?= build-package
PREFIX ?= /usr/local

.PHONY: deps build run test test-plain test-sanitized fuzz-build fuzz-smoke install package clean

deps:
	@sh tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

# Only the program itself is built for it, not the tests.
run: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON
	cmake --build $(BUILD) --target zentar -j $(JOBS)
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

# The program looks for its catalogues under the prefix it was built for.
install: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON \
	    -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

# A Debian package installs under /usr: the program is built for that prefix, with the
# hardening flags Debian builds its packages with, all of them.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON \
	    -DCMAKE_INSTALL_PREFIX=/usr -DZENTAR_TESTS=OFF -DZENTAR_BENCH=OFF \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
