#!/usr/bin/env bash
# The wine session of a test run: "start RESIDENT_EXE" makes the prefix ($WINEPREFIX) if it is not
# there and leaves RESIDENT_EXE running in it; "stop" ends every wine process of the prefix.
# wine64 and wineserver come from Debian's wine64 package, in /usr/lib/wine.
set -euo pipefail
: "${WINEPREFIX:?}"
export PATH=/usr/lib/wine:$PATH

case "${1:-}" in
  start)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wine64 wineboot -i >/dev/null 2>&1
      # winebus reads hidraw nodes (through udev) only with its SDL side off; the end-to-end suite
      # needs that, and it costs the others nothing.
      wine64 reg add 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
      wineserver -w
    fi
    # Detached and silent: ctest waits for whatever holds the test's output open.
    setsid wine64 "$2" </dev/null >/dev/null 2>&1 &
    # Ready when it answers: a command run now finds the session warm.
    wine64 cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 start RESIDENT_EXE | stop" >&2
    exit 2
    ;;
esac
