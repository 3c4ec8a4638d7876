# ZENTAR: `make run` builds the program alone, with what building needs, and starts it on the
# bundled data; `make test` builds and runs every test, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a few seconds on its corpus, then the web
# page's tests in headless chromium.
# `make web` builds the web page into $(WEB)/, `make web-run` serves it on 127.0.0.1.
# `make install PREFIX=...` installs it (DESTDIR stages the installation elsewhere), built in a
# directory of its own with only what building needs; `make package` builds the Debian package
# in $(PACKAGE_BUILD)/.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANITIZED_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 5
PACKAGE_BUILD ?= build-package
INSTALL_BUILD ?= build-install
PREFIX ?= /usr/local
# The web page (build-web/, a static folder), its build tree, and the Debian sources of the C
# libraries it compiles for the browser.
WEB ?= build-web
WEB_BUILD ?= build-web-cmake
WEB_SOURCES ?= build-web-sources
WEB_PORT ?= 8026
# Debian's emscripten finds its optimiser's parser (node-acorn) here.
export NODE_PATH := /usr/share/nodejs

# The builds say what they do, not which directories the build tool enters and leaves.
MAKEFLAGS += --no-print-directory

.PHONY: deps build-deps web-deps build run test test-plain test-sanitized fuzz-build fuzz-smoke install \
        package clean web web-run test-web bench-web

# Every package the builds and the tests need; build-deps only what building the program needs,
# web-deps that and what building the web page needs.
deps:
	@sh tools/install-deps.sh all

build-deps:
	@sh tools/install-deps.sh build

web-deps:
	@sh tools/install-deps.sh web

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

# Only the program itself is built for it, not the tests.
run: build-deps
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

# The web page: the font and planet tables come from the native build's generators.
web: web-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON
	cmake --build $(BUILD) --target zentar_fonts zentar_astro zentar_catalog -j $(JOBS)
	sh tools/fetch-web-sources.sh $(WEB_SOURCES)
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DZENTAR_WERROR=ON \
	    -DZENTAR_TESTS=OFF -DZENTAR_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	    -DZENTAR_HOST_BUILD=$(CURDIR)/$(BUILD) -DZENTAR_WEB_SOURCES=$(CURDIR)/$(WEB_SOURCES) \
	    -DZENTAR_WEB_PAGE=$(CURDIR)/$(WEB)
	cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the page on this machine only.
web-run: web
	node web/serve.mjs $(WEB) $(WEB_PORT)

# The page in headless chromium: the browser tests, then the page's benchmark.
test-web: web build
	cd tests/web && npm ci --no-audit --no-fund --silent
	node --test tests/web/

bench-web: web build
	cd tests/web && npm ci --no-audit --no-fund --silent
	node bench/web_bench.mjs

test: test-plain test-sanitized fuzz-smoke test-web

# The program looks for its catalogues under the prefix it was built for. The build for an
# installation has a directory of its own, so that $(BUILD) keeps its own prefix (/usr/local)
# for `cmake --install $(BUILD)`.
install: build-deps
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON \
	    -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DZENTAR_TESTS=OFF -DZENTAR_BENCH=OFF
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	cmake --install $(INSTALL_BUILD)

# A Debian package installs under /usr: the program is built for that prefix, with the
# hardening flags Debian builds its packages with, all of them.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: build-deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAR_WERROR=ON \
	    -DCMAKE_INSTALL_PREFIX=/usr -DZENTAR_TESTS=OFF -DZENTAR_BENCH=OFF \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(INSTALL_BUILD) $(WEB) \
	    $(WEB_BUILD) $(WEB_SOURCES)
