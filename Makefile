# Zonehold: `make play` starts the game in a window, `make test` runs every test.
# Both install what is missing first (scripts/setup.sh), then configure and build.

JOBS ?= $(shell nproc)
BUILD_PLAY := build/release
BUILD_TEST := build/test
BUILD_TSAN := build/tsan
BUILD_SWEEP := build/sweep

.PHONY: play test bench playouts mutants gallery territory-sweep setup build clean

setup:
	@bash scripts/setup.sh

$(BUILD_PLAY)/CMakeCache.txt:
	cmake -S . -B $(BUILD_PLAY) -DCMAKE_BUILD_TYPE=Release -DZH_TESTS=OFF -DZH_BENCH=OFF

# Line tables only (-g1): sanitizer reports still name file and line, and the build takes a fraction of
# the disk that full debug info needs (CI machines can be short of it).
$(BUILD_TEST)/CMakeCache.txt:
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZH_SANITIZE=ON -DZH_BENCH=OFF

# Worlds on threads under ThreadSanitizer: only the engine, framework, geometry and that one test.
$(BUILD_TSAN)/CMakeCache.txt:
	cmake -S . -B $(BUILD_TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH_TSAN=ON -DZH_BENCH=OFF

# The geometry tests optimised and without sanitizers, for the territory's whole seeded sweep
# (the sanitizer build runs a tenth of it): only test_geometry and what it links are built.
$(BUILD_SWEEP)/CMakeCache.txt:
	cmake -S . -B $(BUILD_SWEEP) -DCMAKE_BUILD_TYPE=Release -DZH_BENCH=OFF -DZH_HEADER_CHECK=OFF

build: setup $(BUILD_PLAY)/CMakeCache.txt
	cmake --build $(BUILD_PLAY) -j $(JOBS) --target zonehold

play: build
	@bash scripts/play.sh $(BUILD_PLAY)/zonehold

test: setup $(BUILD_TEST)/CMakeCache.txt $(BUILD_TSAN)/CMakeCache.txt $(BUILD_SWEEP)/CMakeCache.txt
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 600
	cmake --build $(BUILD_TSAN) -j $(JOBS) --target test_worlds
	cd $(BUILD_TSAN) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure --timeout 600
	cmake --build $(BUILD_SWEEP) -j $(JOBS) --target test_geometry
	cd $(BUILD_SWEEP) && ZH_TERRITORY_SWEEP=full ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 600 -R '^Histories/TerritorySweep\.'

bench: setup
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZH_TESTS=OFF -DZH_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in $$(find build/bench/bench -type f -name 'bench_*' -executable | sort); do echo "== $$b"; "$$b"; done

# The territory's long seeded sweep (scripts/territory_sweep.sh): ten times the suite's seeds of every
# kind of history, past the suite's seeds, each checked against Clipper; histories that go wrong are
# kept in build/territory-sweep (SWEEP_JOBS at once, default 4, so the machine stays usable).
SWEEP_JOBS ?= 4
territory-sweep: setup
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZH_TESTS=OFF -DZH_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target history_hash
	JOBS=$(SWEEP_JOBS) bash scripts/territory_sweep.sh build/bench/bench/geometry/history_hash

# 100 seeded headless matches a player kind on the Release build, with their figures
# (N=300 for more; JOBS for how many at once).
playouts: build
	@bash scripts/playouts.sh $(BUILD_PLAY)/zonehold

# Seeded damages to a copy of the editor data on the test build, many more than the suite's
# (scripts/mutate_data.py; MUTANTS=2000 for more, MUTANT_SEED for another set): each must be
# rejected by the check or play a match with no error line. One JSON line a damage in the log.
MUTANTS ?= 600
MUTANT_SEED ?= 161
mutants: setup $(BUILD_TEST)/CMakeCache.txt
	cmake --build $(BUILD_TEST) -j $(JOBS) --target zonehold
	python3 scripts/mutate_data.py --bin $(BUILD_TEST)/zonehold --count $(MUTANTS) --seed $(MUTANT_SEED) \
		--jobs $(JOBS) --frames 900 --boot-frames 60 --log $(BUILD_TEST)/mutants.jsonl

# Every menu and match screen as a PNG in build/gallery (scripts/gallery.sh, on the test build).
gallery: setup
	@bash scripts/gallery.sh $(BUILD_TEST) build/gallery

clean:
	rm -rf build
