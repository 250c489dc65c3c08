#!/usr/bin/env bash
# The bash completion loads, completes each level of tactoractl's commands, and offers exactly the
# commands that the program's own help lists.
# Usage: completion_test.sh COMPLETION_SCRIPT TACTORACTL
set -euo pipefail
completion="$1"
ctl="$2"
# shellcheck source=/dev/null
source "$completion"
failed=0

# What the completion offers for a command line whose last word is being typed.
offers() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tactoractl
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}
expect() {  # command line, what it must offer
  local got
  got=$(offers "$1")
  if [ "$got" != "$2" ]; then
    echo "FAIL: \"$1\" offers \"$got\", expected \"$2\""
    failed=1
  fi
}
# The subcommands listed in a help text.
listed() { "$ctl" "$@" --help | sed -n '/^Subcommands:/,$p' | awk 'NF && !/:$/ {print $1}' | sort | xargs; }

expect "tactoractl " "$(echo apply backup doctor help history info list recover reset restore set undo)"
expect "tactoractl h" "help history"
expect "tactoractl help " "$(echo apply backup doctor help history info list recover reset restore set undo)"
expect "tactoractl s" "set"
expect "tactoractl re" "recover reset restore"
expect "tactoractl u" "undo"
expect "tactoractl history --j" "--json"
expect "tactoractl recover --f" "--from-history"
expect "tactoractl set " "delay mirror-x mirror-y right-click swap touch-mode"
expect "tactoractl set touch-mode " "auto mouse touch-screen"
expect "tactoractl --demo set swap o" "off on"
expect "tactoractl --demo-state demo.json set mirror-y " "off on"
expect "tactoractl set right-click on --d" "--delay --demo --demo-mapping --demo-state --device"
expect "tactoractl set right-click on --delay 40 --t" "--trace"
expect "tactoractl info --j" "--json"
expect "tactoractl --" "--demo --demo-mapping --demo-state --device --help --quiet --screen --serial --trace --version"
expect "tactoractl --demo-mapping d" "desktop desktop:180 desktop:270 desktop:90"
expect "tactoractl --screen HDMI-1 i" "info"
expect "tactoractl set swap on --q" "--quiet"
expect "tactoractl --serial TC-1 l" "list"
expect "tactoractl list --j" "--json"
expect "tactoractl backup -" "-"
expect "tactoractl ap" "apply"
expect "tactoractl apply --c" "--check"
expect "tactoractl apply site.json --d" "--demo --demo-mapping --demo-state --device --diff"
expect "tactoractl d" "doctor"
expect "tactoractl doctor --j" "--json"

# In step with the program: the same commands as its help lists.
expect "tactoractl " "$(listed)"
expect "tactoractl set " "$(listed set)"

[ $failed -eq 0 ] && echo "completion: all checks passed"
exit $failed
