# udevd reads the rules again and applies them to the hidraw nodes present, so that a controller
# already plugged in follows the installed (or removed) rule without a replug. Only where udevd
# listens: in a chroot, a container or a system being built there is nothing to tell, the rule
# applies when udev starts, and none of this may fail the installation or the removal.
reload_udev() {
  if command -v udevadm >/dev/null 2>&1 && [ -S /run/udev/control ]; then
    udevadm control --reload-rules || true
    udevadm trigger --subsystem-match=hidraw --action=change || true
  fi
}
