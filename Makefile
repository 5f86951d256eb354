# make demo   install what building and running needs, build, run the Scilab example
# make test   install that and the tests' tools, build with -Werror, run every test, then the
#             unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then the
#             fuzz targets
# make bench  install what is missing, build in Release and run the benchmarks
# make install PREFIX=<folder>   build, then lay out the toolbox in <folder> (Scilab's toolbox
#             layout: exec("<folder>/loader.sce", -1) loads it, unloader.sce removes it); needs
#             only what building and running needs, not the tests' tools
# make atoms  build, then pack the toolbox into <build>/zerlane_vandra_<version>.bin.x64.linux.tar.gz
#             for atomsInstall("<archive>", "user")
# CMAKE_ARGS=... adds options to the configuration of <build>.
# make fuzz   install what is missing, build the fuzz targets (clang, libFuzzer, sanitizers) and
#             fuzz each for FUZZ_SECONDS (default 300), keeping new inputs in tests/fuzz/corpus;
#             FUZZ_TARGET=<name> fuzzes that target alone

BUILD    ?= build
SANITIZE ?= build-sanitize
BENCH    ?= build-bench
FUZZ     ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS     ?= $(shell nproc)
CTEST    := ctest --output-on-failure -j $(JOBS)

.PHONY: all setup setup-test build demo test test-sanitize fuzz-build test-fuzz fuzz fuzz-coverage bench \
	install atoms format clean

all: build

# What building and running the toolbox needs; and that with the tests' tools.
setup:
	tools/install-deps.sh

setup-test:
	tools/install-deps.sh test

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZRL_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	LC_ALL=C scilab-cli -nb -quit -e "exec('$(BUILD)/loader.sce',-1); exec('demos/demo.sce',-1);"

test: setup-test
	$(MAKE) build CMAKE_ARGS="-DZRL_BUILD_TESTS=ON $(CMAKE_ARGS)"
	cd $(BUILD) && $(CTEST)
	$(MAKE) test-sanitize
	$(MAKE) test-fuzz

test-sanitize: setup-test
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DZRL_SANITIZE=ON -DZRL_WERROR=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(CTEST)

install: build
	@test -n "$(PREFIX)" || { echo "usage: make install PREFIX=<folder>"; exit 2; }
	cmake --install $(BUILD) --prefix "$(PREFIX)"

atoms: build
	rm -rf $(BUILD)/atoms-package
	cmake --install $(BUILD) --prefix $(BUILD)/atoms-package/zerlane_vandra
	tools/atoms-archive.sh $(BUILD)/atoms-package/zerlane_vandra $(BUILD)

# The fuzz targets: their corpora and regression inputs replayed, and each fuzzed briefly.
fuzz-build: setup-test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZRL_FUZZ=ON \
	  -DZRL_WERROR=ON
	cmake --build $(FUZZ) -j $(JOBS)

test-fuzz: fuzz-build
	cd $(FUZZ) && $(CTEST)

fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) cmake --build $(FUZZ) \
	  --target $(if $(FUZZ_TARGET),fuzz_$(FUZZ_TARGET)_run,fuzz) -j $(JOBS)

# Source coverage that the committed corpora reach.
fuzz-coverage: setup-test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ)-coverage -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZRL_FUZZ=ON -DZRL_FUZZ_COVERAGE=ON
	cmake --build $(FUZZ)-coverage -j $(JOBS)
	tests/fuzz/coverage.sh $(FUZZ)-coverage tests/fuzz/corpus

bench:
	tools/install-deps.sh bench
	bench/run.sh $(BENCH)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h' '*.c')

clean:
	rm -rf $(BUILD) $(SANITIZE) $(BENCH) $(FUZZ) $(FUZZ)-coverage
