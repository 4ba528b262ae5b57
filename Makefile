# Thin wrappers over the CMake presets. Every target first installs what the machine lacks.
.PHONY: all setup build run test sanitize fuzz lint format bench serve clean

JOBS ?= $(shell nproc)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR := $(CURDIR)

all: build

setup:
	@tools/setup

build/release/build.ninja: CMakeLists.txt CMakePresets.json | setup
	@cmake --preset release >/dev/null

build/sanitize/build.ninja: CMakeLists.txt CMakePresets.json | setup
	@cmake --preset sanitize >/dev/null

build: setup build/release/build.ninja
	@cmake --build --preset release -j $(JOBS)

run: build
	@build/release/bin/morrowdeep

test: build
	@ctest --preset release

sanitize: setup build/sanitize/build.ninja
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize

# The fuzz programs, each run for FUZZ_SECONDS (120); see tools/fuzz.
fuzz: setup
	@tools/fuzz

lint: setup build/release/build.ninja
	@tools/setup lint
	@tools/lint

format:
	@tools/setup lint
	@git ls-files '*.cpp' '*.h' | xargs clang-format-19 -i

# The game's figures (start, a run's frames, a drawn fight, memory over five runs), then the
# engine's and the server's; docs/architecture.md "Speed" has what they measure.
bench: build
	@build/release/bin/bench title
	@build/release/bin/bench run --seed 1
	@build/release/bin/bench fight --frames 600
	@build/release/bin/bench memory --runs 5
	@build/release/bin/bench swarm --monsters 200 --bullets 2000
	@build/release/bin/bench swarm --monsters 400 --bullets 4000
	@build/release/bin/bench sprites --count 600
	@build/release/bin/bench relay --rooms 300

serve: build
	@build/release/bin/morrowdeep-server

clean:
	@rm -rf build
