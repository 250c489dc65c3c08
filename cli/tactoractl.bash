# bash completion for tactoractl: its commands, their values and its options.
# Install as /usr/share/bash-completion/completions/tactoractl, or source it.

_tactoractl() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local options="--demo --demo-state --demo-mapping --screen --trace --quiet --serial --device --help --version"
  local commands="list info set reset backup restore apply undo history recover doctor help"
  case $prev in
    --demo-state)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --device)
      # A hidraw node: /dev/hidraw* until the user types another path.
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "${cur:-/dev/hidraw}")
      return
      ;;
    --delay | --serial | --screen) return ;;  # a number, 0 to 100; a serial number; a monitor's name
    --demo-mapping)
      # A monitor's name is the window system's; the whole desktop, with any of the four turns.
      mapfile -t COMPREPLY < <(compgen -W "desktop desktop:90 desktop:180 desktop:270" -- "$cur")
      return
      ;;
  esac

  # The words of the command so far, without the options and their values.
  local command=() i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --demo-state | --demo-mapping | --screen | --delay | --serial | --device) ((i++)) ;;
      -*) ;;
      *) command+=("${COMP_WORDS[i]}") ;;
    esac
  done

  local candidates=""
  case "${command[*]}" in
    "" | help) candidates=$commands ;;
    list | info | doctor | history) candidates="--json" ;;
    recover) candidates="--from-history" ;;
    set) candidates="touch-mode right-click delay mirror-x mirror-y swap" ;;
    "set touch-mode") candidates="mouse touch-screen auto" ;;
    "set right-click" | "set mirror-x" | "set mirror-y" | "set swap") candidates="on off" ;;
    "set right-click on") candidates="--delay" ;;
    apply)
      # The setting wanted: a file, or - for standard input; and how to report it.
      compopt -o filenames 2>/dev/null
      if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "--check --diff --json - $options" -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      fi
      return
      ;;
    "apply "*) candidates="--check --diff --json" ;;
    backup | restore)
      # A file, or - for standard output or input.
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur"; compgen -W "-" -- "$cur")
      return
      ;;
  esac
  [[ $cur == -* ]] && candidates+=" $options"
  mapfile -t COMPREPLY < <(compgen -W "$candidates" -- "$cur")
}
complete -F _tactoractl tactoractl
