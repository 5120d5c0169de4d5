#!/usr/bin/env bash
# Builds the fuzz programs (the fuzz preset: clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# them, each for SECONDS (default 60): every target, or the one named.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
#   FUZZ_WORKERS=8 scripts/fuzz.sh story_script 3600     # eight processes at once (libFuzzer fork mode)
#
# Targets (fuzz/targets.cmake): story_script effect_markup xml_object save_slot scene_file template_file
# sprite_sheet animation input_script flow_script data_asset text_table cloud_blob. Seeds come from assets/ and tests/fixtures/; what the fuzzer learns grows in
# build/fuzz/corpus/TARGET. A crash, hang, leak or memory blow-up is written to build/fuzz/findings/TARGET/
# and the script exits 1. See docs/fuzzing.md.
set -euo pipefail
cd "$(dirname "$0")/.."

targets_all=(story_script effect_markup xml_object save_slot scene_file template_file sprite_sheet animation
             input_script flow_script data_asset text_table cloud_blob)
target=${1:-all}
seconds=${2:-60}
workers=${FUZZ_WORKERS:-1}
if [ "$target" = all ]; then
  targets=("${targets_all[@]}")
elif [[ " ${targets_all[*]} " == *" $target "* ]]; then
  targets=("$target")
else
  echo "fuzz.sh: unknown target '$target' (one of: all ${targets_all[*]})" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number from 1" >&2
  exit 2
fi

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The seed files of a target, one path a line.
seeds() {
  case "$1" in
    story_script | effect_markup)
      find assets/story tests/fixtures/story -name '*.txt' ;;
    xml_object)
      find tests/fixtures/saving -name '*.xml' ;;
    save_slot)
      find tests/fixtures/saving -maxdepth 1 -name 'slot-*.txt' ;;
    scene_file)
      find assets/scenes assets/dlc tests/fixtures -name '*.json' -path '*scene*' ! -name 'build.json' ;;
    template_file)
      find assets/templates tests/fixtures -name '*.json' -path '*templates*' ! -name '*.controller.json' \
        ! -name '*.clip.json' ;;
    sprite_sheet)
      find assets tests/fixtures -name '*.sheet.json' ;;
    animation)
      find assets tests/fixtures -name '*.clip.json' -o -name '*.controller.json' ;;
    input_script)
      find tests/fixtures/input -name '*.txt'
      find assets -name '*input*.txt' ;;
    flow_script)
      find tests/fixtures/fuzz-seeds/flow_script -type f ;;
    data_asset)
      find assets tests/fixtures -name '*-database.json' -o -name 'GlobalSetting*.json' ;;
    text_table)
      find assets tests -name '*.tsv' ;;
    cloud_blob)
      find tests/fixtures/fuzz-seeds/cloud_blob -type f ;;
  esac
}

dictionary() {
  case "$1" in
    story_script | effect_markup | flow_script) echo fuzz/story.dict ;;
    xml_object | save_slot) echo fuzz/store.dict ;;
    input_script) echo fuzz/input.dict ;;
    text_table) echo fuzz/table.dict ;;
    cloud_blob) echo fuzz/cloud.dict ;;
    *) echo fuzz/content.dict ;;
  esac
}

# Talk lines and cloud copies are short; long lines are the markup benchmark's job.
limits() {
  case "$1" in
    effect_markup | cloud_blob) echo -max_len=1024 ;;
    *) echo -max_len=8192 ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  seed_dir=build/fuzz/seeds/$t
  findings=build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  rm -rf "$seed_dir" && mkdir -p "$seed_dir"
  if [ "$t" = effect_markup ]; then
    # Markup lives in talk lines: each line of the scripts is a seed of its own.
    seeds "$t" | xargs cat | grep -av '^［' | sort -u | split -l 1 - "$seed_dir/line-"
  else
    seeds "$t" | while read -r file; do cp "$file" "$seed_dir/$(echo "$file" | tr '/' '_')"; done
  fi
  before=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
  mode=()
  [ "$workers" -gt 1 ] && mode=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  echo "== $t: ${seconds}s, $(find "$seed_dir" -type f | wc -l) seeds, $(find "$corpus" -type f | wc -l) in the corpus"
  # The programs' own log lines are closed off (-close_fd_mask); libFuzzer and sanitizer reports stay.
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    "build/fuzz/fuzz/fuzz_$t" "${mode[@]}" -max_total_time="$seconds" -timeout=25 -report_slow_units=25 -rss_limit_mb=3072 \
    -close_fd_mask=3 -print_final_stats=1 -dict="$(dictionary "$t")" "$(limits "$t")" -artifact_prefix="$findings/" \
    "$corpus" "$seed_dir" > "build/fuzz/$t.log" 2>&1 || true
  grep -aE '^(==[0-9]+==ERROR|SUMMARY|Test unit written)' "build/fuzz/$t.log" || true
  # The last status line: inputs run, coverage, and in fork mode the crashes, hangs and blow-ups seen.
  grep -aE '^#[0-9]+' "build/fuzz/$t.log" | tail -1 || true
  after=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
  if [ "$after" -gt "$before" ]; then
    echo "== $t: $((after - before)) new finding(s) in $findings (log: build/fuzz/$t.log)"
    status=1
  fi
done
exit $status
