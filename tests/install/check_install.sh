#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what a desktop and a user find there:
#   check_install.sh BUILD_DIR SCRATCH_DIR
# the menu entry and the metainfo pass their validators and name no made-up address, the icons,
# the man page, the licence and the changelog are in place, lesson files have their MIME type, the
# menu entry opens them and points files (CSV, TSV), and the installed executable runs, a shipped
# lesson among its runs.
set -euo pipefail
build=$1
prefix=$2/usr
rm -rf "$2"
cmake --install "$build" --prefix "$prefix" > /dev/null

fail() { echo "FAIL: $*"; exit 1; }
must_exist() { [ -s "$prefix/$1" ] || fail "$1 is not installed"; }

must_exist bin/kurvo
must_exist share/applications/org.kurvo.Kurvo.desktop
must_exist share/metainfo/org.kurvo.Kurvo.metainfo.xml
must_exist share/icons/hicolor/scalable/apps/kurvo.svg
for size in 16 22 24 32 48 64 128 256; do
  icon=share/icons/hicolor/${size}x${size}/apps/kurvo.png
  must_exist "$icon"
  file -b "$prefix/$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size x $size PNG"
done
must_exist share/icons/hicolor/scalable/mimetypes/application-x-kurvo-lesson.svg
must_exist share/mime/packages/org.kurvo.Kurvo.xml
for lesson in 1-sine 2-sin-cos-powers 3-sin-cos-chebyshev 4-wide-interval 5-pontius; do
  must_exist "share/kurvo/lessons/$lesson.kurvo"
done
must_exist share/man/man1/kurvo.1.gz
must_exist share/doc/kurvo/copyright
must_exist share/doc/kurvo/changelog.gz
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$prefix/share/doc/kurvo/copyright" || fail "the copyright file is not in the DEP-5 format"
zcat "$prefix/share/doc/kurvo/changelog.gz" | head -n 1 | grep -q "^kurvo ($("$prefix/bin/kurvo" --version | \
  head -n 1 | cut -d' ' -f2)) " || fail "the changelog does not open with this version"

desktop-file-validate "$prefix/share/applications/org.kurvo.Kurvo.desktop"
grep -qx 'Exec=kurvo %f' "$prefix/share/applications/org.kurvo.Kurvo.desktop" || fail "the menu entry opens no file"
grep -qx 'MimeType=application/x-kurvo-lesson;text/csv;text/tab-separated-values;' \
  "$prefix/share/applications/org.kurvo.Kurvo.desktop" || fail "the menu entry does not name the lessons' and points' types"
# The type as a desktop's MIME database registers it: *.kurvo, under the icon of its name.
update-mime-database "$prefix/share/mime"
grep -qx 'application/x-kurvo-lesson:\*\.kurvo' "$prefix/share/mime/globs" || fail "*.kurvo is not a lesson"
for type in application/x-kurvo-lesson text/csv text/tab-separated-values; do
  grep -q "<mediatype>$type</mediatype>" "$prefix/share/metainfo/org.kurvo.Kurvo.metainfo.xml" ||
    fail "the metainfo does not name $type"
done
appstreamcli validate --no-net "$prefix/share/metainfo/org.kurvo.Kurvo.metainfo.xml"
metainfo=$(cat "$prefix/share/metainfo/org.kurvo.Kurvo.metainfo.xml")
grep -q '<project_license>GPL-3.0-or-later</project_license>' <<< "$metainfo" || fail "the metainfo's licence"
! grep -qiE 'example\.(org|com)|LicenseRef|@[A-Z_]+@' <<< "$metainfo" || fail "the metainfo holds a placeholder"

# The man page is the help: every option of --help is described in it.
man_text=$(zcat "$prefix/share/man/man1/kurvo.1.gz")
grep -q 'coding: UTF-8' <<< "$(head -n 1 <<< "$man_text")" || fail "kurvo.1 does not say it is UTF-8"
grep -q '"рисовать" (draw)' <<< "$man_text" || fail "kurvo.1 lost the Russian texts of the help"
for option in $("$prefix/bin/kurvo" --help | grep -o -- '^  --[a-z0-9-]*'); do
  grep -q -- "${option//-/\\\\-}" <<< "$man_text" || fail "kurvo.1 does not describe $option"
done

expected=$'Label9: f(x) =  + x \nLabel10: p(x) = 1x^1 + 0'
actual=$(env -u DISPLAY -u XDG_RUNTIME_DIR LC_ALL=C.UTF-8 "$prefix/bin/kurvo" --batch --A8 1)
[ "$actual" = "$expected" ] || fail "the installed kurvo printed: $actual"
expected=$'Label9: f(x) = sin1 \nLabel10: p(x) = -0.16x^3 + 0x^2 + 1x^1 + 0'
actual=$(env -u DISPLAY -u XDG_RUNTIME_DIR LC_ALL=C.UTF-8 "$prefix/bin/kurvo" --batch \
  --lesson "$prefix/share/kurvo/lessons/1-sine.kurvo")
[ "$actual" = "$expected" ] || fail "the installed kurvo ran the shipped lesson as: $actual"
echo "installed files: passed"
