# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder makes kirevan_<version>_<arch>.deb from
# the installed layout (cmake/Install.cmake) under /usr.
set(CPACK_PACKAGE_NAME kirevan)
set(CPACK_PACKAGE_VENDOR Orvanel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kirevan developers <kirevan@orvanel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sunrise and sunset ceremony times in the notification area")
set(CPACK_PACKAGE_DESCRIPTION
  "Kirevan keeps the timetable of the Kirevan, a fire ceremony held at the exact
moment of local sunrise and sunset. It lives in the notification area of the
desktop: its menu shows the next sunrise, the next sunset and the time left,
it reminds you ahead of each ceremony with a window, a balloon and a sound,
and counts down the last minutes.
.
It computes sunrise and sunset for the place you choose, and the traditional
lunar calendar with its own almanac library. The console program kirevan-cli
gives the same answers in a terminal.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# Release binaries carry debug information for the developers; the package
# does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kirevan_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://software.orvanel.org)
# The libraries the programs link come from dpkg-shlibdeps; what Qt loads at
# run time for the movies and their sound, for the theme's SVG icons, and
# the translations of Qt's own buttons and dialogs, is recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio | gstreamer1.0-pipewire, libqt6svg6, qt6-translations-l10n")

include(CPack)
