# cpack -G DEB: the libraries' packages found from what the program links (dpkg-shlibdeps), and
# what it needs at run time besides: a General MIDI SoundFont for the built-in synthesiser and
# the Japanese font its texts are laid out for; Qt's own texts (file dialogs, standard buttons) in
# the user's language are recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovarin)
set(CPACK_PACKAGE_CONTACT "${TOVARIN_CONTACT}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "toy that makes music out of the Mandelbrot set")
set(CPACK_PACKAGE_DESCRIPTION "Move the mouse over a strip of cells read from a picture of the Mandelbrot set
to play its notes; zoom into the picture to change the melody.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOVARIN_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm | timgm6mb-soundfont, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
