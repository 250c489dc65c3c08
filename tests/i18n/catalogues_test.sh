#!/usr/bin/env bash
# Every text the windows translate has a finished translation in every shipped catalogue: lupdate
# brings a copy of each catalogue up to date with the sources, and lrelease then counts what is
# left unfinished or untranslated, which must be nothing. A text dropped from the sources must
# leave the catalogues too.
# Usage: catalogues_test.sh LUPDATE LRELEASE SOURCE_LIST SOURCE_ROOT LUPDATE_OPTION... -- CATALOGUE...
set -euo pipefail
lupdate="$1" lrelease="$2" sources="$3" root="$4"
shift 4
options=()
while [ "$1" != "--" ]; do options+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for catalogue in "$@"; do
  name=$(basename "$catalogue")
  cp "$catalogue" "$work/$name"
  updated=$("$lupdate" "${options[@]}" -I "$root" "@$sources" -ts "$work/$name" 2>&1)
  if ! cmp -s "$catalogue" "$work/$name"; then
    echo "$name is not up to date with the sources (run the update_translations target):"
    echo "$updated"
    diff -u "$catalogue" "$work/$name" | head -40
    status=1
  fi
  released=$("$lrelease" "$work/$name" -qm "$work/$name.qm" 2>&1)
  if ! grep -q ' 0 unfinished)' <<<"$released" || grep -q 'untranslated' <<<"$released"; then
    echo "$name has texts without a finished translation: $released"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "$# catalogues, each complete"
exit $status
