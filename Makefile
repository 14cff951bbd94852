# make          build the program and its database tool, and list the targets
# make run      set up, build and start the program on the demo database
# make test     set up, build and pass every test
# make help     every target

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
PROGRAM := build/release
MAKEFLAGS += --no-print-directory

.PHONY: all help run test sanitize-test bench bench-report install uninstall package screenshots web clean setup \
  format \
  configure build runtime

# The browser build: its own CMake folder, the page in build/web/. Debian's
# emscripten needs NODE_PATH for its JavaScript tools.
WEB_CMAKE := build/emscripten
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
HAVE_EMSCRIPTEN := $(shell command -v emcmake >/dev/null && echo yes)

all: runtime
	@echo "Built $(PROGRAM)/shell/tessavar and $(PROGRAM)/tools/tessavar-db."
	@$(MAKE) help

help:
	@echo "make               build the program, its database tool and the demo database"
	@echo "make run           build and start the program on the demo database"
	@echo "make test          install the test packages, build and run every test"
	@echo "make sanitize-test the tests under AddressSanitizer and UBSan"
	@echo "make bench         build and run the benchmarks"
	@echo "make bench-report  the benchmarks and the web page's figures, in one table"
	@echo "make install       install under PREFIX (now $(PREFIX)), e.g. PREFIX=~/.local"
	@echo "make uninstall     remove what the last make install installed"
	@echo "make package       build a Debian package (build/package/tessavar_*.deb)"
	@echo "make screenshots   draw the main screens into docs/*.png"
	@echo "make web           the program as a static web page in build/web/ (Emscripten)"
	@echo "make format        clang-format every source file"
	@echo "make clean         remove build/"

setup:
	@scripts/setup.sh run package test

# The program alone: no test packages, no tests built.
runtime:
	@scripts/setup.sh run
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target tessavar tessavar-db tessavar_demo

run: runtime
	$(PROGRAM)/shell/tessavar --db $(PROGRAM)/runtime

configure: setup
	cmake --preset default >/dev/null

build: configure
	cmake --build --preset default -j $(JOBS)

test: build $(if $(HAVE_EMSCRIPTEN),web)
	ctest --preset default -j $(JOBS)

sanitize-test: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	build/default/bench/tessavar_bench

# The page's figures need the page (make web, when emscripten is there) and chromium.
bench-report: build $(if $(HAVE_EMSCRIPTEN),web)
	bench/report.sh

install: runtime
	cmake --install $(PROGRAM) --prefix $(PREFIX)

# What the last install from this build put there, by its manifest.
uninstall:
	scripts/uninstall.sh $(PROGRAM)/install_manifest.txt

package: runtime
	@scripts/setup.sh package
	cpack --config $(PROGRAM)/CPackConfig.cmake -B build/package
	@echo "Install it with: sudo apt install ./$$(ls build/package/tessavar_*.deb)"

screenshots: build
	build/default/screenshots/tessavar-screenshots build/default/runtime docs

web: configure
	cmake --build --preset default -j $(JOBS) --target tessavar-db
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_CMAKE) -DCMAKE_BUILD_TYPE=Release \
	  -DTESSAVAR_DB_TOOL=$(CURDIR)/build/default/tools/tessavar-db \
	  -DTESSAVAR_WEB_OUTPUT=$(CURDIR)/build/web >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_CMAKE) -j $(JOBS)

clean:
	rm -rf build

format:
	find platform screen database selection databook info shell tools testing tests bench screenshots \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i
