# Installs the Debian packages Orvanto needs to build, test and run, when any is missing.
# Sourced by scripts/run and scripts/test.
orvanto_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libfontconfig-dev
                  qpdf poppler-utils mupdf-tools ghostscript libfreetype-dev locales
                  fonts-dejavu-core fonts-liberation2 xvfb xauth python3)
# Benchmark extras, installed only by "orvanto_install_deps bench": cairo's PDF surface is the
# third side of bench/bench_pdfwriter, which runs without it.
orvanto_bench_packages=(libcairo2-dev)

orvanto_install_deps() {
    local missing=()
    local p
    local wanted=("${orvanto_packages[@]}")
    [ "${1:-}" = bench ] && wanted+=("${orvanto_bench_packages[@]}")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
