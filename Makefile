# Front door of the build: `make run` starts Kormel, `make test` runs every test.
# Missing build tools are installed with apt-get when running as root.

BUILD      ?= build
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES   := cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev \
              tmux clang clang-format libclang-rt-14-dev python3 fpc fp-units-fv
CTEST_ARGS ?=
# The folders whose C++ sources are formatted.
SOURCE_DIRS := framework streams resfile undo constants sourcegen app designers manager resources \
               help tools tests bench

.PHONY: all build run test test-sanitize fuzz fuzz-build fuzz-long bench format format-check deps clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "please install:$$missing (sudo apt-get install$$missing)"; exit 1; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)"

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/korm

# Unit tests, the terminal (tmux) runs and a short libFuzzer pass.
test: format-check build fuzz
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-sanitize: deps
	cmake -S . -B build-asan -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DKORM_SANITIZE=ON -DKORM_BUILD_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE fuzz

fuzz-build: deps
	CXX=clang++ cmake -S . -B build-fuzz -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORM_FUZZ=ON -DKORM_BUILD_BENCH=OFF -DKORM_BUILD_TESTS=ON
	cmake --build build-fuzz -j $(JOBS) --target korm_fuzzers

# A few seconds per target, as CI runs them.
fuzz: fuzz-build
	cd build-fuzz && ctest --output-on-failure -L fuzz -j $(JOBS)

# Every target at once for SECONDS each (ASan/UBSan), then executions and
# findings per target: make fuzz-long SECONDS=600
SECONDS ?= 600
fuzz-long: fuzz-build
	tests/fuzz/run_long.sh build-fuzz $(SECONDS)

bench: build
	cd $(BUILD) && for b in bench/bench_*; do [ -x "$$b" ] && ./$$b; done; true

format:
	find $(SOURCE_DIRS) main.cpp \
	  \( -name '*.cpp' -o -name '*.hpp' \) 2>/dev/null | xargs -r clang-format -i

format-check: deps
	find $(SOURCE_DIRS) main.cpp \
	  \( -name '*.cpp' -o -name '*.hpp' \) 2>/dev/null | xargs -r clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) build-asan build-fuzz
