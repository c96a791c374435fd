# The reliability checks, run by scripts/test after the linux workflow: the
# suite under AddressSanitizer with UndefinedBehaviorSanitizer and under
# ThreadSanitizer, bounded fuzz runs, and the Release suite under valgrind.
# Each step prints its name, the figures its checks report and its time; a
# failing step does not stop the others. docs/reliability.md has the details.
#
# Needs scripts/lib/packages.sh.

# Packages the checks need; installed before the linux build, so that the
# Release tests are built knowing valgrind's client header.
need_reliability_packages() {
  need_packages --for "the reliability checks (clang's sanitizers and libFuzzer, valgrind)" \
    clang libclang-rt-14-dev valgrind
}

_vantle_reliability_passed=0
_vantle_reliability_failed=()

_vantle_now() { date +%s.%N; }

# _vantle_reliability_step NAME COMMAND...
_vantle_reliability_step() {
  local name=$1 start status
  shift
  echo "== $name"
  start=$(_vantle_now)
  if "$@"; then status=passed; else status=FAILED; fi
  echo "-- $name: $status in $(awk -v a="$start" -v b="$(_vantle_now)" 'BEGIN { printf "%.1f", b - a }') s"
  if [ "$status" = passed ]; then
    _vantle_reliability_passed=$((_vantle_reliability_passed + 1))
  else
    _vantle_reliability_failed+=("$name")
  fi
}

# The figures that the checks print, from the log of a build's last test run
# (_vantle_reliability_figures BUILD_DIR [LOG_PATTERN]).
_vantle_reliability_figures() {
  local log
  log=$(ls -t "$1"/Testing/Temporary/${2:-LastTest.log} 2>/dev/null | head -n 1)
  [ -n "$log" ] || return 0
  grep -E '^(first_use_race:|load_cycles:|[0-9]+ values on|stat::number_of_executed_units|stat::new_units_added)' "$log" |
    sed 's/^/   /' || true
}

_vantle_workflow_with_figures() {
  cmake --workflow --preset "$1" || return 1
  _vantle_reliability_figures "build/$1"
}

_vantle_fuzz() {
  local log=build/linux-asan/fuzz.log status=0
  ctest --preset linux-fuzz -V >"$log" 2>&1 || status=$?
  # "N: stat::..." lines of test N, then "i/n Test #N: name ... Passed  t sec".
  awk '
    /^[0-9]+: stat::number_of_executed_units:/ { n = $1 + 0; runs[n] = $3 }
    /^[0-9]+: stat::new_units_added:/ { n = $1 + 0; added[n] = $3 }
    / Test +#[0-9]+: / {
      n = $0; sub(/.*Test +#/, "", n); n = n + 0
      name = $0; sub(/.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
      result = ($0 ~ /Passed/) ? "passed" : "FAILED"
      printf "   %s: %s runs, %s new inputs, %s in %s s\n", name, runs[n], added[n], result, $(NF - 1)
    }' "$log"
  if [ "$status" -ne 0 ]; then tail -n 60 "$log"; fi
  return "$status"
}

# Tests whose command is cmake itself (scripts that check files or drive
# other builds), as an anchored name pattern for ctest -E: under memcheck they
# would check cmake, not this library.
_vantle_cmake_script_tests() {
  ctest --test-dir "$1" -N -V | awk '
    /^[0-9]+: Test command: / { script = ($4 ~ /(^|\/)cmake$/) }
    /^ +Test +#[0-9]+: / && script {
      sub(/^ +Test +#[0-9]+: /, "")
      gsub(/[][.()*+?^$|\\]/, "\\\\&")
      names = names (names ? "|" : "") $0
    }
    END { print "^(" (names ? names : "$^") ")$" }'
}

# The Release suite (build/linux) under memcheck, in parallel. Left out: the
# sweep of all 2^32 inputs (hours under valgrind) and the cmake scripts.
# Allocation is not intercepted in the test programs themselves, so that the
# failing allocator of the message tests stays in place.
_vantle_memcheck() {
  local jobs status=0 scripts
  jobs=$(nproc 2>/dev/null || echo 2)
  scripts=$(_vantle_cmake_script_tests build/linux) || return 1
  ctest --test-dir build/linux -T memcheck -LE exhaustive -E "$scripts" -j "$jobs" \
    --output-on-failure --no-tests=error \
    --overwrite MemoryCheckCommand="$(command -v valgrind)" \
    --overwrite "MemoryCheckCommandOptions=--error-exitcode=1 --leak-check=full --soname-synonyms=somalloc=nouserintercepts" \
    >build/linux/memcheck.log 2>&1 || status=$?
  grep -E 'tests passed|tests failed|Failed|Memory checking results|- ' build/linux/memcheck.log |
    grep -vE '^ +Start' | tail -n 20 | sed 's/^/   /' || true
  _vantle_reliability_figures build/linux 'LastDynamicAnalysis_*.log'
  return "$status"
}

# Runs every step; prints a closing count and fails if any step failed.
run_reliability_checks() {
  _vantle_reliability_figures build/linux
  _vantle_reliability_step "linux-asan: AddressSanitizer + UndefinedBehaviorSanitizer, whole suite" \
    _vantle_workflow_with_figures linux-asan
  _vantle_reliability_step "linux-tsan: ThreadSanitizer, whole suite" \
    _vantle_workflow_with_figures linux-tsan
  _vantle_reliability_step "fuzz: bounded libFuzzer runs" _vantle_fuzz
  _vantle_reliability_step "memcheck: the Release suite under valgrind" _vantle_memcheck
  echo "reliability: ${_vantle_reliability_passed} passed, ${#_vantle_reliability_failed[@]} failed"
  if [ "${#_vantle_reliability_failed[@]}" -ne 0 ]; then
    printf '   failed: %s\n' "${_vantle_reliability_failed[@]}"
    return 1
  fi
}
