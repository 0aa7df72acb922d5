# Shared by run.sh and test.sh: install what is missing, then configure and build.

TREMOR_PACKAGES=(cmake ninja-build g++ ccache qt6-base-dev libpugixml-dev libgtest-dev libgmock-dev
                 libbenchmark-dev libfftw3-dev xvfb xauth locales clang libclang-rt-14-dev
                 poppler-utils openbox x11-utils qt6-translations-l10n)

ensure_packages() {
    local missing=()
    for p in "${TREMOR_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# A locale with a decimal comma, so that the tests can show that numbers in files and fields
# do not follow the user's locale. Only made where we may (as root); the tests skip otherwise.
ensure_comma_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && [ "$(id -u)" -eq 0 ]; then
        localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 >/dev/null 2>&1 || true
    fi
}

# configure_and_build <build dir> [cmake options...]
# ccache sees paths relative to the checkout, so every clone and work tree shares its cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$TREMOR_ROOT}"
configure_and_build() {
    local dir="$1"; shift
    cmake -S "$TREMOR_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
