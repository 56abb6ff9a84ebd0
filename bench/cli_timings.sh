#!/usr/bin/env bash
# Whole-process timings of zam-cli against the least a program doing the same
# I/O needs, in one run (farm-bench pairs the two commands run by run; read
# the ratio of cpu):
#   zam-cli --version                              (target: at most 1.5 x /bin/true)
#   zam-cli evaluate of the demo calibration       (target: at most 1.5 x zam-io-reference:
#       read the file, write backup and file durably, one folder sync)
#   zam-cli report of 1,000 charts of 200 values   (target: at most 1.3 x cat)
#   zam-cli report --html of the same charts       (target: at most 3 x the text report)
# Usage: bench/cli_timings.sh [BUILD_DIR]   (default build/); -n RUNS via $RUNS.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$(readlink -f "$build/src/cli/zam-cli")
reference=$(readlink -f "$build/bench/zam-io-reference")
runs=${RUNS:-30}
# in memory when possible: evaluate syncs the saved file and its folder, and
# a disk's sync time is not the program's
tmp=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
work=$(mktemp -d "$tmp/zam-cli-timings.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TZ=UTC XDG_DATA_HOME=/nonexistent QT_QPA_PLATFORM=offscreen
home="$work/home"
mkdir -p "$home"

# 1,000 mean charts of 200 values (20 in the pre-period, 180 in periods of 20)
charts="$work/charts"
mkdir -p "$charts"
{
  printf 'Benchmark\n[HEAD]\n03\nBlei Kontrollprobe\nMethode\nBlei [mg/l]\nExtinktion [ ]\n1\n'
  printf '[PARAMS]\n1\n1\n20\n20\n\n111\n[PREPERIOD]\n'
  for k in $(seq 0 19); do echo $((10 + k % 3)); done
  echo '[DATA]'
  for i in $(seq 0 179); do
    printf '%s^%02d.03.24  08:00^Erika Muster^\n' "1$((i * 7 % 5)).4" $((10 + i % 18))
  done
  echo '[LIMITS]'
  for s in $(seq 1 20 180); do
    printf '%4d 10.8000^0.80000^13.2000^13.2000^12.4000^9.20000^8.40000^8.40000^20\n' "$s"
  done
} >"$work/chart.txt"
"$cli" pack "$work/chart.txt" "$charts/karte1000.mwk"
for k in $(seq 1001 1999); do cp "$charts/karte1000.mwk" "$charts/karte$k.mwk"; done

calibration="$work/blei_icpms.klb"
cp examples/blei_icpms.klb "$calibration"
# the reference saves its own copy, in a folder of its own
mkdir -p "$work/reference"
cp examples/blei_icpms.klb "$work/reference/blei_icpms.klb"

echo "== zam-cli --version vs /bin/true"
farm-bench -n "$runs" --vs /bin/true -- "$cli" --version
echo "== zam-cli evaluate (demo calibration) vs zam-io-reference (its necessary I/O)"
farm-bench -n "$runs" --vs "$reference $work/reference/blei_icpms.klb $work/reference/blei_icpms._kl" -- \
  "$cli" --home "$home" evaluate "$calibration"
echo "== zam-cli report (1,000 charts of 200 values) vs cat"
farm-bench -n "$runs" --vs "sh -c 'exec cat $charts/*.mwk'" -- \
  sh -c "exec '$cli' --home '$home' report '$charts'"
echo "== zam-cli report --html vs the text report (1,000 charts of 200 values)"
farm-bench -n "$runs" --vs "sh -c \"exec '$cli' --home '$home' report '$charts' >/dev/null\"" -- \
  sh -c "exec '$cli' --home '$home' report '$charts' --html '$work/uebersicht.html' >/dev/null"
