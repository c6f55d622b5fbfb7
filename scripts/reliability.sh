#!/usr/bin/env bash
# Sanitizer builds, the settings kill test and the fuzzers, one command each (see docs/reliability.md).
#
#   scripts/reliability.sh              asan + tsan + kill (the whole local round)
#   scripts/reliability.sh ci           the short ASan+UBSan round ./check runs
#   scripts/reliability.sh asan         build-asan: configure, build, every test
#   scripts/reliability.sh tsan         build-tsan: configure, build, every test
#   scripts/reliability.sh kill [N]     N kill -9 rounds of the settings test (default 1000), ASan build
#   scripts/reliability.sh fuzz [S]     build-fuzz (clang): each fuzzer for S seconds (default 600)
#   scripts/reliability.sh monkey [N] [SEED...]
#                                       the ASan+UBSan player under N monkey events (default 1000000)
#                                       for each seed (default 1 2 3), leak check at exit, in parallel
#   scripts/reliability.sh monkey-empty [N]
#                                       the same with an empty asset folder, N events (default 100000)
#                                       in each scene; each missing file must be named once
#
# JOBS sets the build and test parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
root=$PWD

say() { printf 'reliability: %s\n' "$*" >&2; }

# The Java VM is not built with a sanitizer, so its tests get the runtime preloaded, with the VM's
# own signal use and never-freed memory left alone.
jvm_tests() {
  local build=$1 runtime=$2 options=$3 listed
  listed=$(ctest --test-dir "$build" -N -R '^bridge_jvm_')
  case "$listed" in *"Total Tests: 0"*) return 0 ;; esac
  say "$build: Java VM bridge tests with $runtime preloaded"
  env LD_PRELOAD="$(g++ -print-file-name="$runtime")" "$options" \
    ctest --test-dir "$build" -R '^bridge_jvm_' --output-on-failure -j"$JOBS"
}

build_preset() {
  local preset=$1
  say "configuring and building the $preset preset"
  cmake --preset "$preset" >/dev/null || return 1
  cmake --build --preset "$preset" -j"$JOBS" || return 1
}

# Both test sets run even when the first fails, so one report shows every failure.
run_asan() {
  local status=0
  build_preset asan || return 1
  ctest --preset asan -j"$JOBS" "$@" || status=1
  jvm_tests build-asan libasan.so "ASAN_OPTIONS=handle_segv=0:detect_leaks=0:abort_on_error=1" || status=1
  return "$status"
}

run_tsan() {
  local status=0
  build_preset tsan || return 1
  ctest --preset tsan -j"$JOBS" "$@" || status=1
  jvm_tests build-tsan libtsan.so "TSAN_OPTIONS=halt_on_error=1:suppressions=$root/tests/reliability/tsan.supp" || status=1
  return "$status"
}

run_kill() {
  local rounds=${1:-1000}
  cmake --preset asan >/dev/null || return 1
  cmake --build --preset asan -j"$JOBS" --target settings_kill_test || return 1
  say "settings under kill -9: $rounds rounds"
  build-asan/tests/reliability/settings_kill_test --rounds "$rounds" --seed "${SEED:-$RANDOM}"
}

run_fuzz() {
  local seconds=${1:-600}
  if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    say "the fuzzers need clang++ and libFuzzer: apt-get install clang libclang-rt-14-dev"
    return 1
  fi
  say "configuring and building the fuzzers in build-fuzz"
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DSPARKLE_FUZZ=ON \
    -DSPARKLE_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j"$JOBS" --target fuzzers
  ctest --test-dir build-fuzz -L fuzz -R _replay --output-on-failure
  local name pids=() status=0
  for name in particles settings; do
    say "fuzzing $name for $seconds s (log: build-fuzz/fuzz/$name.log)"
    local dirs=("fuzz/corpus/$name")
    [ -d "fuzz/regressions/$name" ] && dirs+=("fuzz/regressions/$name")
    [ "$name" = particles ] && dirs+=(build-fuzz/fuzz/game-particles)
    build-fuzz/fuzz/${name}_fuzzer -dict="fuzz/$name.dict" -artifact_prefix="build-fuzz/fuzz/work/artifacts/$name-" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -max_total_time="$seconds" \
      "build-fuzz/fuzz/work/$name" "${dirs[@]}" >"build-fuzz/fuzz/$name.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do wait "${pids[$i]}" || status=1; done
  for name in particles settings; do
    grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)|^==[0-9]+==ERROR|SUMMARY|^artifact_prefix|Test unit written' \
      "build-fuzz/fuzz/$name.log" | sed "s/^/$name: /" >&2 || true
  done
  [ "$status" -eq 0 ] || say "a fuzzer stopped on a finding: see build-fuzz/fuzz/work/artifacts/"
  return "$status"
}

# The ASan options of the asan test preset: any report, leak or undefined behaviour ends the run.
monkey_env() {
  env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS="suppressions=$root/tests/reliability/lsan.supp" "$@"
}

# One monkey run in its own folder: the report line and the wall time, or why it failed. Its
# stdout (the game's log) stays in the folder; stderr too, with any sanitizer report in it.
monkey_one() {
  local dir=$1 name=$2; shift 2
  rm -rf "$dir" && mkdir -p "$dir"
  local start end status=0
  start=$(date +%s.%N)
  monkey_env build-asan/sparklehome --headless --data "$dir/data" "$@" >"$dir/stdout" 2>"$dir/stderr" || status=$?
  end=$(date +%s.%N)
  local seconds line
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  line=$(grep '^monkey: ' "$dir/stdout" | tail -n 1 || true)
  if [ "$status" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|runtime error:' "$dir/stderr"; then
    say "$name FAILED (exit $status, ${seconds} s): see $dir/stderr"
    grep -E '^monkey: crashed|input so far|^==[0-9]+==ERROR|runtime error:|SUMMARY' "$dir/stderr" | sed "s/^/$name: /" >&2 || true
    return 1
  fi
  say "$name ${seconds} s: $line"
}

build_player_asan() {
  cmake --preset asan >/dev/null || return 1
  cmake --build --preset asan -j"$JOBS" --target sparklehome || return 1
}

run_monkey() {
  local events=${1:-1000000}; shift || true
  local seeds=("$@")
  [ "${#seeds[@]}" -gt 0 ] || seeds=(1 2 3)
  build_player_asan || return 1
  local pids=() status=0 seed
  for seed in "${seeds[@]}"; do
    monkey_one "build-asan/monkey/seed-$seed" "seed $seed" --monkey "$events" --seed "$seed" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return "$status"
}

run_monkey_empty() {
  local events=${1:-100000} empty=build-asan/monkey/empty-assets
  build_player_asan || return 1
  rm -rf "$empty" && mkdir -p "$empty"
  local pids=() names=() status=0 scene
  for scene in MainScreen LevelScreen Room Bathroom Kitchen FoodTable Hall; do
    monkey_one "build-asan/monkey/empty-$scene" "$scene, no assets" --monkey "$events" --seed 1 --assets "$empty" \
      --scene "$scene" &
    pids+=($!)
    names+=("$scene")
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  for scene in "${names[@]}"; do
    local repeated
    repeated=$(grep '^\[' "build-asan/monkey/empty-$scene/stderr" | sort | uniq -d)
    [ -z "$repeated" ] && continue
    say "$scene, no assets: warnings said more than once:"
    printf '%s\n' "$repeated" >&2
    status=1
  done
  return "$status"
}

# The short round for ./check: the ASan+UBSan build and every test in it; the kill test runs its
# 100 rounds as part of ctest.
run_ci() {
  run_asan
}

case "${1:-all}" in
  all)
    status=0
    run_asan || status=1
    run_tsan || status=1
    run_kill 1000 || status=1
    exit "$status"
    ;;
  ci) run_ci ;;
  asan) shift; run_asan "$@" ;;
  tsan) shift; run_tsan "$@" ;;
  kill) run_kill "${2:-1000}" ;;
  fuzz) run_fuzz "${2:-600}" ;;
  monkey) shift; run_monkey "$@" ;;
  monkey-empty) run_monkey_empty "${2:-100000}" ;;
  *) sed -n '2,18p' "$0" >&2; exit 2 ;;
esac
