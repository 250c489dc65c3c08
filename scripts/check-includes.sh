#!/usr/bin/env bash
# Checks that includes point one way through the layers:
#   device/ <- control/, calibration/ <- ui/, panel/, calibration/dialog/ <- app/ (and cli/)
# with sim/ beside device/, display/ below calibration/dialog/, panel/, app/ and cli/, files/ below sim/, history/ and cli/, including
# nothing of ours, and history/ (the settings kept on the computer) below control/; the platform
# backends in device/linux/ and device/windows/ are named only by the programs' start-up: by cli/,
# and by app/'s own platform bodies (app/linux/, app/windows/), which include what app/ does and
# their own platform's backend; ui/ and panel/ keep their platform bodies in linux/ and windows/
# below them; i18n/ (the marker of texts the windows translate) includes nothing and may be included
# by any layer but files/. Prints
# every include that points the wrong way and fails if there is one.
# Usage: scripts/check-includes.sh [source root]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# Each layer and the layers its files may include (its own is always allowed). A path belongs to the
# layer whose folder is its longest prefix, so calibration/dialog/ is a layer apart from calibration/.
# Each platform's backend (device/linux/, device/windows/) is a layer of its own: neither includes the
# other, and only the start-up wiring of the programs (app/, cli/) and the platform bodies of sim/
# name one; everything else reaches the platform through device/platform_backend.h.
declare -A allowed=(
  [i18n]=""
  [files]=""
  [device]="i18n"
  [device/linux]="device i18n"
  [device/windows]="device i18n"
  [display]="i18n"
  [display/linux]="display device/linux i18n"
  [sim]="device device/linux display files i18n"
  [history]="device files i18n"
  [control]="device history i18n"
  [calibration]="device i18n"
  [ui]="device i18n"
  [calibration/dialog]="device display calibration ui i18n"
  [panel]="device display control history calibration calibration/dialog ui i18n"
  [cli]="device device/linux display display/linux control history sim files i18n"
  [app]="device display control history calibration calibration/dialog ui panel sim i18n"
  [app/linux]="app device device/linux display display/linux control history calibration calibration/dialog ui panel sim i18n"
  [app/windows]="app device device/windows display control history calibration calibration/dialog ui panel sim i18n"
  [ui/linux]="ui device i18n"
  [ui/windows]="ui device i18n"
  [panel/linux]="panel i18n"
  [panel/windows]="panel i18n"
)

layer_of() {
  local path=$1 best=""
  for folder in "${!allowed[@]}"; do
    if [[ $path == "$folder/"* && ${#folder} -gt ${#best} ]]; then best=$folder; fi
  done
  printf '%s' "$best"
}

status=0
include='^#include "([^"]+)"'
while IFS= read -r file; do
  rel=${file#"$root"/}
  from=$(layer_of "$rel")
  number=0
  while IFS= read -r line; do
    number=$((number + 1))
    [[ $line =~ $include ]] || continue
    to=$(layer_of "${BASH_REMATCH[1]}")
    # Not one of our layers (a generated header, tests/...) or the file's own layer.
    [[ -z $to || $to == "$from" ]] && continue
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
      echo "$rel:$number: includes \"${BASH_REMATCH[1]}\": $from/ may include only ${allowed[$from]:-itself}"
      status=1
    fi
  done <"$file"
done < <(for folder in "${!allowed[@]}"; do [ -d "$root/$folder" ] && find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \); done | sort -u)
exit $status
