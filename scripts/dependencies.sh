# Sourced by run.sh and test.sh: installs the Debian packages the build and the tests need.
# Only what is missing is installed, so a second run costs a few dpkg queries.

BALANCIER_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev libjpeg-dev libfontconfig-dev libgtest-dev
    fonts-wine fonts-liberation2 python3 python3-fonttools
    xvfb xauth x11-utils x11-xserver-utils openbox wmctrl xdotool imagemagick
    clang-format locales
    desktop-file-utils appstream man-db libxml2-utils dpkg-dev file lintian
    # Qt's own strings in French, the native Wayland platform and a compositor to test it under,
    # and the accessibility bus a screen reader listens on, with the tests' AT-SPI client.
    qt6-translations-l10n qt6-wayland weston
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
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

# Configures and builds into build/ with warnings as errors.
balancier_build() {
    cmake -S "$BALANCIER_ROOT" -B "$BALANCIER_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBALANCIER_WERROR=ON >/dev/null
    cmake --build "$BALANCIER_ROOT/build" -j "$(nproc)"
}
