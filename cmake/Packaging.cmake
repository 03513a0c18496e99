# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build tree (scripts/package does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurvo)
set(CPACK_PACKAGE_VENDOR "Kurvo developers")
set(CPACK_PACKAGE_CONTACT "${KURVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fit a least-squares polynomial to a function")
set(CPACK_PACKAGE_DESCRIPTION
    "Kurvo fits the least-squares polynomial to a function of sines, cosines, an
exponential and a parabola on a grid, by a Fletcher-Reeves conjugate-gradient
iteration in 80-bit extended precision, and shows every iterate over the curve.
The window is in Russian (kurvo --lang en for English); a batch mode runs the
same commands without a display.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The libraries come from shlibdeps; Qt's platform plugins and the window's font are loaded at
# run time, where shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")
# Qt's own texts (the file dialog) in Russian; without them they stay in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
