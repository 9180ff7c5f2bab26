# The Debian package: `cpack -G DEB` in the packaging build folder
# (scripts/deb.sh, preset "paquete").
# Its dependencies come from the libraries the binary really links
# (dpkg-shlibdeps); the menu entry, the MIME type and the icon cache are
# refreshed by the desktop's own dpkg triggers, so no maintainer script is
# written by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ecizep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ecizep <mantenimiento@ecizep.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor de la configuración de un ECI")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Prepara la configuración de un examen: el examen y su fecha, el corrector,
una lista de hasta 60 estudiantes y 15 filas de preguntas y situaciones con
sus áreas. Graba y recupera archivos .zep, exporta las planillas de
estudiantes y de correctores y prepara un resumen para imprimir.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Only what the binary links; the X11 platform plugin comes with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The translations of Qt's own dialogs, which the program loads in Spanish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
