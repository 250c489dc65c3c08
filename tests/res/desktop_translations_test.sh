#!/usr/bin/env bash
# Every language of the desktop entry and the metainfo translates every text they hold: the texts
# are taken from the English files as the build makes them, and each catalogue must have each one
# translated, none fuzzy. Then the translated files must still be valid.
# Usage: desktop_translations_test.sh BUILD_RES_DIR SOURCE_DIR
set -euo pipefail
built=$1 source=$2
po_dir="$source/i18n/desktop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop=$(ls "$built"/*.desktop.en) metainfo=$(ls "$built"/*.metainfo.xml.en)
# The program's name is the same in every language; the desktop entry's other texts are translated.
xgettext -L Desktop -k --keyword=GenericName --keyword=Comment --keyword=Keywords -o "$work/desktop.pot" "$desktop"
GETTEXTDATADIRS=$po_dir xgettext -o "$work/metainfo.pot" "$metainfo"
# The screenshots' captions appear in the metainfo only where screenshots are published; their
# texts stand in res/CMakeLists.txt as "file|caption".
sed -nE 's/^ *"[a-z0-9-]+\.png\|(.*)"\)?$/msgid "\1"\nmsgstr ""\n/p' "$source/res/CMakeLists.txt" >"$work/captions.pot"
[ -s "$work/captions.pot" ] || fail "no screenshot captions found in res/CMakeLists.txt"
msgcat "$work/desktop.pot" "$work/metainfo.pot" "$work/captions.pot" -o "$work/all.pot"
texts=$(msgen "$work/all.pot" | LC_ALL=C msgfmt --statistics -o /dev/null - 2>&1 | grep -oE '^[0-9]+')
[ "$texts" -ge 10 ] || fail "only $texts texts were found to translate"

grep -v '^#' "$po_dir/LINGUAS" | while read -r lang; do
  [ -n "$lang" ] || continue
  po="$po_dir/$lang.po"
  [ -f "$po" ] || fail "LINGUAS names $lang, which has no catalogue"
  msgcmp "$po" "$work/all.pot" 2>"$work/missing" || fail "$lang.po lacks texts: $(cat "$work/missing")"
  stats=$(LC_ALL=C msgfmt -c --statistics -o /dev/null "$po" 2>&1)
  case "$stats" in *fuzzy* | *untranslated*) fail "$lang.po: $stats" ;; esac
done
for po in "$po_dir"/*.po; do
  grep -qxF "$(basename "$po" .po)" "$po_dir/LINGUAS" || fail "$(basename "$po") is not listed in LINGUAS, so it is never used"
done

translated_desktop=${desktop%.en} translated_metainfo=${metainfo%.en}
desktop-file-validate "$translated_desktop" || fail "the translated desktop entry is not valid"
grep -qF 'Comment[zh_CN]=' "$translated_desktop" || fail "the desktop entry has no Chinese comment"
appstreamcli validate --no-net "$translated_metainfo" >"$work/validate" || fail "the translated metainfo is not valid: $(cat "$work/validate")"
grep -qF '<summary xml:lang="zh_CN">' "$translated_metainfo" || fail "the metainfo has no Chinese summary"
echo "every catalogue translates all $texts texts"
