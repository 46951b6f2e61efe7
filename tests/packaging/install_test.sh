#!/usr/bin/env bash
# Installs the build into a staging folder and checks what a desktop and a packager read there:
# the menu entry, the AppStream metadata, the icons, the manual page. Then builds the Debian
# package, runs lintian on it, unpacks it into a temporary root and runs the program from there.
#
#     install_test.sh BUILD_FOLDER VERSION APPLICATION_ID
set -euo pipefail
build=$1
version=$2
id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli man xmllint identify cpack lintian dpkg-deb \
    readelf; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing; bash scripts/test.sh installs it" >&2
        exit 1
    }
done

# The program's answers without a display: installed and unpacked copies alike.
without_display() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none "$@"; }

check_installed_tree() {
    local root=$1 share=$1/usr/share
    [[ -x $root/usr/bin/balancier ]] || fail "$root: no usr/bin/balancier"

    desktop-file-validate "$share/applications/$id.desktop" || fail "the desktop entry is not valid"
    # Even the pedantic remarks stay at none: each one is a hint a software centre acts on.
    local metainfo=$share/metainfo/$id.metainfo.xml remarks
    remarks=$(appstreamcli validate --no-net --pedantic --explain "$metainfo") ||
        fail "the AppStream metadata is not valid: $remarks"
    ! grep -E '^[EWIP]: ' <<<"$remarks" || fail "the AppStream metadata draws remarks"
    grep -qx "Icon=$id" "$share/applications/$id.desktop" ||
        fail "the menu entry names another icon"
    grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
        fail "the AppStream metadata does not describe release $version"

    local size format
    for size in 16 22 24 32 48 64 128 256 512; do
        format=$(identify -format '%m %wx%h' "$share/icons/hicolor/${size}x$size/apps/$id.png") ||
            format=missing
        [[ $format == "PNG ${size}x$size" ]] || fail "icon ${size}x$size is $format"
    done
    xmllint --noout --xpath '/*[local-name()="svg" and @viewBox]' \
        "$share/icons/hicolor/scalable/apps/$id.svg" >/dev/null ||
        fail "the scalable icon is not an SVG"

    local manual=$share/man/man1/balancier.1.gz warnings
    warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "the manual page renders with warnings: $warnings"
    MANWIDTH=80 man -l "$manual" 2>/dev/null | grep -q '\$ balancier 4 6' ||
        fail "the manual page lacks its example"

    [[ $(zcat "$share/doc/balancier/changelog.gz" | head -n 1) == "balancier ($version) "* ]] ||
        fail "the changelog does not start with version $version"
}

DESTDIR=$work/staging cmake --install "$build" --prefix /usr >/dev/null
check_installed_tree "$work/staging"

# The Debian package, as a packager makes it.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
}
package=$work/package/balancier_${version}_$(dpkg --print-architecture).deb
[[ -f $package ]] || {
    echo "FAIL: no $(basename "$package") in: $(ls "$work/package")" >&2
    exit 1
}
# No error and, so far, no warning either: a new one is either fixed or explained.
lintian --fail-on error,warning --display-info "$package" ||
    fail "lintian reports errors or warnings"
depends=$(dpkg-deb -f "$package" Depends)
for needed in qt6-qpa-plugins libqt6widgets6 libjpeg62-turbo; do
    [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done

dpkg-deb -x "$package" "$work/root"
check_installed_tree "$work/root"
program=$work/root/usr/bin/balancier
# Debian ships libjpeg as a shared library; a static copy inside the program would go stale.
readelf -d "$program" | grep -q 'NEEDED.*libjpeg\.so' ||
    fail "libjpeg is linked statically; reconfigure the build folder with -U 'JPEG_LIBRARY*'"
[[ $(without_display "$program" --version) == "balancier $version" ]] ||
    fail "the unpacked program reports another version"
[[ $(without_display "$program" 0 9) == "Longueur théorique  du  balancier: 20.30 mm" ]] ||
    fail "the unpacked program computes another result"

((failures == 0)) || exit 1
echo "PASS: installed tree, package and unpacked program as expected"
