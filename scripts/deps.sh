# Installs the Debian packages Orvanto needs, when any is missing. Sourced by scripts/run and
# scripts/test: "orvanto_install_deps" installs what building and running the program need,
# "orvanto_install_deps tests" adds the test tools, the test fonts and the German locale,
# "orvanto_install_deps bench" the benchmark extras.
# Building and running: compiler and build tools, Qt (its development package brings the Qt
# libraries and platform plugins), fontconfig (whose pkg-config file asks for FreeType's) and the
# fonts it draws with on a bare machine (DejaVu as the desktop font; Liberation for Helvetica,
# Times and Courier), and libjpeg, with which the PDF writer checks the JPEG data handed to it
# (its development package brings the library itself, libjpeg62-turbo).
orvanto_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libfontconfig-dev
                  libfreetype-dev libjpeg-dev fonts-dejavu-core fonts-liberation2)
# The tests' tools: PDF checkers and renderers, Python for the layer check (configured only with
# the tests), the locale generator, and a print scheduler with its PDF printer.
orvanto_test_tools=(qpdf poppler-utils mupdf-tools ghostscript python3 locales
                    cups printer-driver-cups-pdf)

# The decimal-comma locale the tests of locale-independent number text run under.
orvanto_generate_locales() {
    locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
    echo "Generating the locale de_DE.UTF-8"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
}
# The test set-up adds the fonts many desktops have beside the project's own: the font tests run
# against copies of them (cmake/TestFonts.cmake), two sans families behind the alias, Liberation
# 1.x beside 2.x and a desktop font with PostScript outlines, so that every test runs where a
# user runs.
orvanto_test_packages=(fonts-noto-core fonts-liberation fonts-cantarell fonts-urw-base35 fonts-dejavu-extra)
# Benchmark extras, installed only by "orvanto_install_deps bench": cairo's PDF surface is the
# third side of bench/bench_pdfwriter, which runs without it.
orvanto_bench_packages=(libcairo2-dev)

orvanto_install_deps() {
    local missing=()
    local p
    local wanted=("${orvanto_packages[@]}")
    local what
    local locales=0
    for what in "$@"; do
        case "$what" in
            tests) wanted+=("${orvanto_test_tools[@]}" "${orvanto_test_packages[@]}"); locales=1 ;;
            bench) wanted+=("${orvanto_bench_packages[@]}") ;;
        esac
    done
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    [ "$locales" = 0 ] || orvanto_generate_locales
}
