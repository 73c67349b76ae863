#!/usr/bin/env bash
# Builds the libFuzzer programs of tests/fuzz (the fuzz preset: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each one for a
# while, from its seed corpus and what earlier runs found. An input that
# breaks a target is kept in build/fuzz/findings/ and the script fails.
#
#   bash scripts/fuzz.sh [--seconds N] [TARGET ...]
#
# TARGET: settings_file, settings_line, script, option_value (default: all
# four, one after the other); --seconds: how long each runs (default 25).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=25
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:-}"; shift 2 || { echo "fuzz: --seconds needs a number" >&2; exit 2; } ;;
    --seconds=*) seconds="${1#*=}"; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: --seconds takes a whole number of seconds above 0, not '$seconds'" >&2
  exit 2
fi
[ ${#targets[@]} -gt 0 ] || targets=(settings_file settings_line script option_value)
for t in "${targets[@]}"; do
  if [ ! -d "tests/fuzz/corpus/$t" ]; then
    echo "fuzz: no target named '$t' (settings_file, settings_line, script, option_value)" >&2
    exit 2
  fi
done

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; scripts/setup.sh installs clang and libclang-rt-14-dev" >&2
  exit 1
fi
# The configuration stops with a message of its own when clang cannot link
# a libFuzzer program.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

build=build/fuzz
mkdir -p "$build/findings"
# Where the settings file target writes each input: in memory, where fsync
# costs nothing, and removed whatever way the script ends.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
VK_FUZZ_SETTINGS_DIR="$(mktemp -d "$shm/vk-fuzz-settings-XXXXXX")"
export VK_FUZZ_SETTINGS_DIR
trap 'rm -rf "$VK_FUZZ_SETTINGS_DIR"' EXIT
failed=0
for t in "${targets[@]}"; do
  dict=tests/fuzz/settings.dict
  [ "$t" = script ] && dict=tests/fuzz/script.dict
  [ "$t" = option_value ] && dict=tests/fuzz/option.dict
  # New inputs go to the first folder; the seeds in the repository stay as
  # they are.
  work="$build/corpus/$t"
  mkdir -p "$work"
  log="$build/$t.log"
  status=0
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$dict" -artifact_prefix="$build/findings/$t-" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1 ||
    status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $t BROKE (status $status) after ${runs:-?} executions; the input and the log:" >&2
    grep -h "Test unit written to" "$log" >&2 || true
    tail -n 40 "$log" >&2
    failed=1
  else
    echo "fuzz: $t: ${runs:-?} executions in ${seconds} s, nothing broke ($(ls "$work" | wc -l) inputs in $work)"
  fi
done
exit "$failed"
