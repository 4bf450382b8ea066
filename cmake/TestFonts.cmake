# The fonts the font tests run against: a fontconfig configuration of the tests' own
# (FONTCONFIG_FILE) over copies of chosen installed faces, so that the tests see the same fonts on
# every machine and the cases a user's desktop has:
#   - two sans families behind the sans-serif alias (Noto Sans first, then DejaVu Sans);
#   - two versions of one face (Liberation 1.x and 2.x side by side);
#   - a desktop family with only PostScript-outline (CFF) faces (Cantarell, all five: Regular and
#     Bold, and Extra Bold, Light and Thin, which no choice of bold and italic finds);
#   - a family that several foundries ship, none as TrueType (Nimbus Sans as CFF and Type 1), which
#     Qt lists as "Nimbus Sans [UKWN]", "Nimbus Sans [urw]" and "Nimbus Sans [URW ]", the last
#     with italic faces only;
#   - a family with one Medium Italic face and no other (Z003, as CFF and Type 1: "Z003 [UKWN]"
#     and "Z003 [urw]");
#   - a TrueType face whose full name is not its family and style (DejaVu Math TeX Gyre, Regular,
#     full name DejaVuMathTeXGyre-Regular);
#   - a smallest readable desktop font (a pattern without any family) that is another family than
#     the general one: DejaVu Sans;
#   - TrueType faces that lack characters a sheet draws: Noto Sans Linear A (no digits, no
#     Latin letters), Noto Sans Devanagari (digits and the signs
#     "+", "-", "×" and "÷", no Latin letters) and Noto Sans Math (the bullet operator but not the
#     middle dot a PDF writes it as).
# Two configurations differ only in the desktop's font: "noto" and "cantarell" (Cantarell first
# behind the alias). The faces come from fonts-dejavu-core, fonts-dejavu-extra (the condensed
# bold, the only face of its family here, and DejaVu Math TeX Gyre), fonts-liberation,
# fonts-liberation2, fonts-noto-core, fonts-cantarell and fonts-urw-base35 (scripts/deps.sh
# installs them for the tests); a face that is missing is reported here and makes the tests that
# need it fail, never skip.

set(ORVANTO_TEST_FONTS ${CMAKE_BINARY_DIR}/test-fonts)

function(orvanto_prepare_test_fonts)
  set(sets
    "dejavu|/usr/share/fonts/truetype/dejavu|DejaVuSans.ttf,DejaVuSans-Bold.ttf,DejaVuSans-Oblique.ttf,DejaVuSans-BoldOblique.ttf,DejaVuSansCondensed-Bold.ttf,DejaVuMathTeXGyre.ttf"
    "noto|/usr/share/fonts/truetype/noto|NotoSans-Regular.ttf,NotoSans-Bold.ttf,NotoSans-Italic.ttf,NotoSans-BoldItalic.ttf,NotoSansLinearA-Regular.ttf,NotoSansDevanagari-Regular.ttf,NotoSansMath-Regular.ttf"
    "liberation|/usr/share/fonts/truetype/liberation|LiberationSans-Regular.ttf,LiberationSans-Bold.ttf,LiberationSans-Italic.ttf,LiberationSans-BoldItalic.ttf,LiberationSerif-Regular.ttf,LiberationSerif-Bold.ttf,LiberationSerif-Italic.ttf,LiberationSerif-BoldItalic.ttf,LiberationMono-Regular.ttf"
    "liberation2|/usr/share/fonts/truetype/liberation2|LiberationSans-Regular.ttf,LiberationSans-Bold.ttf,LiberationSans-Italic.ttf,LiberationSans-BoldItalic.ttf,LiberationSerif-Regular.ttf,LiberationSerif-Bold.ttf,LiberationSerif-Italic.ttf,LiberationSerif-BoldItalic.ttf,LiberationMono-Regular.ttf"
    "cantarell|/usr/share/fonts/opentype/cantarell|Cantarell-Regular.otf,Cantarell-Bold.otf,Cantarell-ExtraBold.otf,Cantarell-Light.otf,Cantarell-Thin.otf"
    "urw|/usr/share/fonts/opentype/urw-base35|NimbusSans-Regular.otf,NimbusSans-Italic.otf,NimbusSans-BoldItalic.otf,Z003-MediumItalic.otf"
    "urwtype1|/usr/share/fonts/X11/Type1|NimbusSans-Regular.pfb,Z003-MediumItalic.pfb")
  set(dirs "")
  foreach(entry IN LISTS sets)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 from)
    list(GET parts 2 files)
    string(REPLACE "," ";" files "${files}")
    set(to ${ORVANTO_TEST_FONTS}/${name})
    file(MAKE_DIRECTORY ${to})
    foreach(f IN LISTS files)
      if(EXISTS ${from}/${f})
        file(COPY_FILE ${from}/${f} ${to}/${f} ONLY_IF_DIFFERENT)
      else()
        message(WARNING "Test font ${from}/${f} is missing: the font tests will fail (scripts/deps.sh installs it)")
      endif()
    endforeach()
    string(APPEND dirs "  <dir>${to}</dir>\n")
  endforeach()

  foreach(desktop IN ITEMS noto cantarell)
    if(desktop STREQUAL "cantarell")
      set(sans "<family>Cantarell</family><family>Noto Sans</family><family>DejaVu Sans</family>")
    else()
      set(sans "<family>Noto Sans</family><family>DejaVu Sans</family>")
    endif()
    file(WRITE ${ORVANTO_TEST_FONTS}/desktop-${desktop}.conf
"<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">
<fontconfig>
${dirs}  <cachedir>${ORVANTO_TEST_FONTS}/cache-${desktop}</cachedir>
  <!-- A pattern without any family (the desktop's smallest readable font) gets DejaVu Sans. -->
  <match target=\"pattern\">
    <test qual=\"all\" name=\"family\" compare=\"eq\"><string>orvanto-no-family</string></test>
    <edit name=\"family\" mode=\"assign\"><string>DejaVu Sans</string></edit>
  </match>
  <!-- A pattern without a generic family gets sans-serif, as on a desktop. -->
  <match target=\"pattern\">
    <test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>sans-serif</string></test>
    <test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>serif</string></test>
    <test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>monospace</string></test>
    <edit name=\"family\" mode=\"append_last\"><string>sans-serif</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer>${sans}</prefer></alias>
  <alias><family>serif</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Liberation Mono</family></prefer></alias>
</fontconfig>
")
  endforeach()
endfunction()

# Runs the test against the test fonts with the desktop font `desktop` (noto or cantarell).
function(orvanto_use_test_fonts test desktop)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
               "FONTCONFIG_FILE=${ORVANTO_TEST_FONTS}/desktop-${desktop}.conf;ORVANTO_TEST_DESKTOP=${desktop}")
endfunction()
