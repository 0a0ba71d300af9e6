# Short commands over CMake. `make` builds, `make test` runs every test (`make unit` the unit tests,
# `make e2e` the end-to-end scripts), `make asan` runs the unit tests under AddressSanitizer and UBSan. The Debian packages are checked only when
# scripts/packages.txt changed since the last check.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DPLINVAR_WERROR=ON
endif
PACKAGES_STAMP = .packages-checked

# Any sanitizer finding, leaks included, fails the run; scripts/lsan.supp lists the system
# libraries whose process-long allocations are not ours.
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps configure build run test unit e2e asan bench fuzz format check-format clean

all: build

$(PACKAGES_STAMP): scripts/packages.txt scripts/install-deps.sh
	@bash scripts/install-deps.sh
	@touch $@

# Checks the packages now, whatever the stamp says.
deps:
	@bash scripts/install-deps.sh
	@touch $(PACKAGES_STAMP)

configure: $(PACKAGES_STAMP)
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/plinvar

test: build
ifeq ($(CI),true)
	@$(MAKE) --no-print-directory check-format
endif
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit tests alone (offscreen, seconds).
unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e

# The end-to-end scripts alone (Xvfb, one at a time).
e2e: build
	cd $(BUILD) && ctest --output-on-failure -L e2e

asan: $(PACKAGES_STAMP)
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLINVAR_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@$(ASAN_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS) --target plinvar_tests plinvar_fuzz_replay
	cd $(ASAN_BUILD) && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS) -LE e2e

bench: build
	./$(BUILD)/bin/plinvar_bench

# libFuzzer programs of every outside parser, built with clang in $(FUZZ_BUILD), each run FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=

fuzz: $(PACKAGES_STAMP)
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DPLINVAR_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_TARGETS)

FORMAT_FILES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null)

format:
	@clang-format -i $(FORMAT_FILES)

check-format:
	@clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGES_STAMP)
