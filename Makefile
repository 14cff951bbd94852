# make run   - set up, build and start the program on the demo database
# make test  - set up, build and pass every test
# make sanitize-test - the tests in an AddressSanitizer + UBSan build
# make bench - build and run the benchmarks
# make web   - the program as a static web page in build/web/ (Emscripten)

JOBS ?= $(shell nproc)
RUNTIME := build/default/runtime
MAKEFLAGS += --no-print-directory

.PHONY: run test sanitize-test bench setup configure build runtime format web

# The browser build: its own CMake folder, the page in build/web/. Debian's
# emscripten needs NODE_PATH for its JavaScript tools.
WEB_CMAKE := build/emscripten
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
HAVE_EMSCRIPTEN := $(shell command -v emcmake >/dev/null && echo yes)

setup:
	@scripts/setup.sh

configure: setup
	cmake --preset default >/dev/null

build: configure
	cmake --build --preset default -j $(JOBS)

# The program and its database tool only: running needs no tests built.
runtime: configure
	cmake --build --preset default -j $(JOBS) --target tessavar tessavar-db
	build/default/tools/tessavar-db build data $(RUNTIME)

run: runtime
	cd $(RUNTIME) && ../shell/tessavar

test: build $(if $(HAVE_EMSCRIPTEN),web)
	ctest --preset default -j $(JOBS)

sanitize-test: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	build/default/bench/tessavar_bench

web: configure
	cmake --build --preset default -j $(JOBS) --target tessavar-db
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_CMAKE) -DCMAKE_BUILD_TYPE=Release \
	  -DTESSAVAR_DB_TOOL=$(CURDIR)/build/default/tools/tessavar-db \
	  -DTESSAVAR_WEB_OUTPUT=$(CURDIR)/build/web >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_CMAKE) -j $(JOBS)

format:
	find platform screen database selection databook info shell tools testing tests bench \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i
