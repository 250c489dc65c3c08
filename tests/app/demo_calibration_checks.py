#!/usr/bin/env python3
"""What a whole demo calibration on one monitor must show, for the scripts that drive one.

  demo_calibration_checks.py presses LOG near|far TX,TY...
      The last check presses Tactora logged, one per target in order: each within 2 px of its
      target and nearest to it (near), or each more than 100 px away (far: a wrong mapping kept).
  demo_calibration_checks.py saved INFO_JSON WIDTH HEIGHT TX,TY...
      The calibration saved, as `tactoractl info --json` reads it back: a touch at each target,
      through the simulated sensor, the controller's calibration and the desktop's mapping onto a
      monitor of WIDTH x HEIGHT, lands within 2 px of it.
Targets are in the monitor's own pixels.
"""
import json
import re
import sys

LIMIT_PX = 2
# The simulated sensor reads raw 200 at the panel's left and top edges and 3700 more across.
RAW_EDGE, RAW_SPAN = 200, 3700
OUTPUT_RANGE = 32768


def targets(args):
    return [tuple(map(int, a.split(","))) for a in args]


def distance(x, y, tx, ty):
    return ((x - tx) ** 2 + (y - ty) ** 2) ** 0.5


def presses(log, expect, points):
    lines = [line for line in open(log) if line.startswith("Check press landed")]
    if len(lines) < len(points):
        sys.exit(f"{len(lines)} check presses logged, {len(points)} expected")
    worst, best = 0.0, float("inf")
    for k, (tx, ty) in enumerate(points):
        found = re.search(r"\((-?\d+), (-?\d+)\), (\d+) px from target (\d+)", lines[-len(points) + k])
        if not found:
            sys.exit(f"unreadable check press line: {lines[-len(points) + k].strip()}")
        x, y, _, nearest = map(int, found.groups())
        d = distance(x, y, tx, ty)
        print(f"check press {k + 1}: landed at ({x}, {y}), {d:.1f} px from ({tx}, {ty})")
        worst, best = max(worst, d), min(best, d)
        if expect == "near" and nearest != k + 1:
            sys.exit(f"check press {k + 1}: nearest target {nearest}, not {k + 1}")
    return worst <= LIMIT_PX if expect == "near" else best > 100


def axis(a, raw):
    offset = a["offset"] - 65536 if a["offset"] >= 32768 else a["offset"]
    out = offset + a["scale"] * raw / 256
    return OUTPUT_RANGE - out if a["mirror"] else out


def saved(info, w, h, points):
    calibration = json.load(open(info))
    worst = 0.0
    for tx, ty in points:
        rx, ry = RAW_EDGE + RAW_SPAN * tx / w, RAW_EDGE + RAW_SPAN * ty / h
        if calibration["swap_xy"]:
            rx, ry = ry, rx
        fx, fy = axis(calibration["x"], rx), axis(calibration["y"], ry)
        if calibration["swap_xy"]:
            fx, fy = OUTPUT_RANGE - fy, fx
        x, y = fx / OUTPUT_RANGE * w, fy / OUTPUT_RANGE * h
        d = distance(x, y, tx, ty)
        print(f"saved calibration: a touch at ({tx}, {ty}) lands at ({x:.1f}, {y:.1f}), {d:.1f} px away")
        worst = max(worst, d)
    return worst <= LIMIT_PX


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "presses":
        ok = presses(sys.argv[2], sys.argv[3], targets(sys.argv[4:]))
    elif what == "saved":
        ok = saved(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), targets(sys.argv[5:]))
    else:
        sys.exit(f"no check named {what}")
    sys.exit(0 if ok else 1)
