#!/usr/bin/env bash
# The test programs' emulator over a runner that plays a plan, a line per start: its exit status and how
# long it takes. Only a failure too quick to be the program's is run again, and only once.
set -euo pipefail
emulator=$(dirname "$0")/run-test-program
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/runner" <<'RUNNER'
#!/bin/sh
n=$(( $(cat "$STARTS") + 1 )); echo "$n" >"$STARTS"
printf '%s|' "$@" >>"$SEEN"; echo >>"$SEEN"
set -- $(sed -n "${n}p" "$PLAN")
sleep "$2"
exit "$1"
RUNNER
chmod +x "$scratch/runner"
export STARTS=$scratch/starts SEEN=$scratch/seen PLAN=$scratch/plan

failures=0
# name | plan (status seconds, per start) | status | starts | said
while IFS='|' read -r name plan want_status want_starts want_said; do
  printf '%b\n' "$plan" >"$PLAN"; echo 0 >"$STARTS"; : >"$SEEN"
  status=0
  "$emulator" "$scratch/runner" prog.exe "an argument" --flag 2>"$scratch/err" || status=$?
  starts=$(cat "$STARTS")
  said=no; grep -q "before the program could start; once more" "$scratch/err" && said=yes
  args_kept=yes; grep -qvx 'prog.exe|an argument|--flag|' "$SEEN" && args_kept=no
  if [[ $status != "$want_status" || $starts != "$want_starts" || $said != "$want_said" || $args_kept != yes ]]; then
    echo "FAIL: $name: status $status (want $want_status), starts $starts (want $want_starts)," \
         "said $said (want $want_said), arguments kept $args_kept"
    failures=$((failures + 1))
  fi
done <<'CASES'
A pass is a pass|0 0|0|1|no
Wine failing at once is started again|3 0\n0 0|0|2|yes
Failing at once twice ends with the second failure|3 0\n4 0|4|2|yes
A program that ran and failed is not run again|1 0.2|1|1|no
CASES
exit $((failures > 0))
