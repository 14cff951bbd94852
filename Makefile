# make run   - set up, build and start the program on the demo database
# make test  - set up, build and pass every test
# make sanitize-test - the tests in an AddressSanitizer + UBSan build
# make bench - build and run the benchmarks

JOBS ?= $(shell nproc)
RUNTIME := build/default/runtime
MAKEFLAGS += --no-print-directory

.PHONY: run test sanitize-test bench setup configure build runtime format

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

test: build
	ctest --preset default -j $(JOBS)

sanitize-test: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	build/default/bench/tessavar_bench

format:
	find platform screen database selection databook info shell tools testing tests bench \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i
