#!/bin/sh
# Builds the benchmarks optimised (a Release tree of their own, build-bench/), runs every one and
# checks every ratio it prints against its target: an operation on the file at most 1.2 times
# SQLite's C API for the same answer, a window at most 1.5 times the same-answer baseline.
# Server ratios ("server ratio" lines: backend_bench, the stores on a throwaway PostgreSQL
# cluster beside libpq) are shown, not checked. Not part of the test suite.
#
#   scripts/bench-ratios.sh            the full sizes (100,000 documents, 10,000 members,
#                                      1,000,000 ledger rows)
#   scripts/bench-ratios.sh --quick    a tenth of them, to see that the benchmarks work
#
# Exits non-zero when a ratio misses its target, when a benchmark reports unequal work
# (answers, statements or settings that differ) or when one fails to run.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build="${QUIRELLE_BENCH_BUILD:-$here/build-bench}"
quick="${1:-}"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 2
cmake --build "$build" -j"$(nproc)" --target \
  catalogue_bench circulation_bench members_bench reports_bench letters_bench backend_bench >/dev/null || exit 2

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
failed=0
for bench in catalogue_bench circulation_bench members_bench reports_bench letters_bench backend_bench; do
  out="$build/bench/$bench.out"
  echo "== $bench"
  if ! "$build/bench/$bench" $quick >"$out" 2>"$build/bench/$bench.err"; then
    echo "$bench: FAILED to run or reported unequal work (see $out, $build/bench/$bench.err)"
    failed=1
  fi
  grep '^unequal ' "$out" | sed "s/^/$bench: /"
  # "ratio <operation>: <value>" on the file, "server ratio <operation>: <value>" on the server.
  awk -v bench="$bench" '
    /^ratio / {
      value = $NF; name = $0; sub(/^ratio /, "", name); sub(/: [^:]*$/, "", name)
      target = (name ~ /^window/) ? 1.5 : 1.2
      verdict = (value + 0 <= target) ? "ok  " : "FAIL"
      if (verdict == "FAIL") bad = 1
      printf "%s %-60s %6.2f  (target %.1f)\n", verdict, name, value, target
    }
    /^server ratio / {
      name = $0; sub(/^server ratio /, "", name); sub(/: [^:]*$/, "", name)
      printf "     server: %-52s %6.2f  (no target)\n", name, $NF
    }
    END { exit bad }' "$out" || failed=1
done
if [ "$failed" -ne 0 ]; then
  echo "some figures miss their targets or compare unequal work"
  exit 1
fi
echo "every ratio meets its target"
