# The two commands: `make run` and `make test`. Everything else is a helper.
BUILD_DIR ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-decimal-comma test-asan fuzz bench install package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The local backend first (it stays up for the next run), then the app,
# pointed at it through TINTORA_BACKEND_URL and TINTORA_BACKEND_KEY.
run: build
	@export $$(bash scripts/local-backend.sh start --bin $(BUILD_DIR)/bin/tintora-backend) && \
	  exec $(BUILD_DIR)/bin/tintora

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The same tests in a locale that writes one half as "0,5" (German, compiled
# into the build tree, so nothing is installed): every text whose form is
# fixed must come out alike.
COMMA_LOCALE_DIR = $(CURDIR)/$(BUILD_DIR)/locale
test-decimal-comma: build
	@test -e $(COMMA_LOCALE_DIR)/de_DE.UTF-8/LC_NUMERIC || \
	  { mkdir -p $(COMMA_LOCALE_DIR) && localedef -i de_DE -f UTF-8 $(COMMA_LOCALE_DIR)/de_DE.UTF-8 2>/dev/null; \
	    test -e $(COMMA_LOCALE_DIR)/de_DE.UTF-8/LC_NUMERIC; }
	@cd $(BUILD_DIR) && LOCPATH=$(COMMA_LOCALE_DIR) LC_ALL=de_DE.UTF-8 ctest --output-on-failure -j $(JOBS)

# The core, command-line, desktop and backend tests once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer in a tree of their own
# (only the programs those labels need are built).
ASAN_BUILD_DIR ?= build-asan
SANITIZED_LABELS ?= core cli gui backend
empty :=
space := $(empty) $(empty)
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTINTORA_SANITIZERS=address,undefined >/dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS) --target $(addprefix tests_,$(SANITIZED_LABELS))
	@cd $(ASAN_BUILD_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -L '^($(subst $(space),|,$(SANITIZED_LABELS)))$$'

# Every fuzz target for FUZZ_SECONDS (a minute by default), built with clang's
# libFuzzer and the same sanitizers in a tree of their own.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@bash scripts/install-deps.sh clang libclang-rt-14-dev
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTINTORA_SANITIZERS=address,undefined -DTINTORA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz
	@bash scripts/fuzz.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# Installs the app under PREFIX (DESTDIR honoured, for staging).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, written to $(BUILD_DIR)/tintora_VERSION_ARCH.deb.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@bash bench/run.sh $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR)
