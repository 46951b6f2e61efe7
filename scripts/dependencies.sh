# Sourced by the scripts and benchmarks that build: installs the Debian packages the build and the
# tests need, and builds. Only what is missing is installed, so a second run costs a few dpkg
# queries. BALANCIER_ROOT is the source tree.
BALANCIER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

BALANCIER_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev libjpeg-dev libfontconfig-dev libgtest-dev
    fonts-wine fonts-liberation2 python3 python3-fonttools
    xvfb xauth x11-utils x11-xserver-utils openbox wmctrl xdotool imagemagick
    clang-format locales
    desktop-file-utils appstream man-db libxml2-utils dpkg-dev file lintian
    # GLib's desktop search, through which the packaging test looks the menu entry up.
    python3-gi gir1.2-glib-2.0
    # Qt's own strings in French, the native Wayland platform and a compositor to test it under,
    # and the accessibility bus a screen reader listens on, with the tests' AT-SPI client.
    qt6-translations-l10n qt6-wayland weston
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    # A real screen reader to hear the window through: Orca, speaking through speech-dispatcher
    # and espeak-ng.
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd
)

# Extra package names given as arguments are installed along with the project's own.
balancier_install_dependencies() {
    local missing=()
    local package
    for package in "${BALANCIER_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if ((${#missing[@]} > 0)); then
        local sudo=()
        ((EUID == 0)) || sudo=(sudo)
        echo "Installing: ${missing[*]}"
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null
    fi
}

# Configures and builds with a preset of CMakePresets.json, "default" (build/, warnings as errors)
# unless another is named.
balancier_build() {
    local preset=${1:-default}
    (
        cd "$BALANCIER_ROOT" || return
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" -j "$(nproc)"
    )
}
