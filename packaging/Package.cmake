# The Debian package, made by CPack from the install rules of this build
# (./scripts/package): the file list is the one `cmake --install` installs,
# the version the project's, the library dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zam)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZAM-Entwicklung")
set(CPACK_PACKAGE_CONTACT "ZAM-Entwicklung <zam@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analytical quality assurance for laboratories")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "ZAM evaluates the measurement series of method validation and routine quality\n"
  "control in chemical and environmental laboratories: calibration functions with\n"
  "detection and quantification limits, variance homogeneity, recovery function,\n"
  "blank value method, standard addition, sample analysis, measurement\n"
  "uncertainty, equivalence of two methods and five kinds of control charts.\n"
  "Data and results are kept together in ZAM's data files and documented as\n"
  "result pages and graphics, printed or exported to CSV and DIF files.\n"
  "\n"
  "The package holds the desktop program zam, the command line tool zam-cli,\n"
  "the help pages and a demo laboratory. All texts of the program are German.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# what the libraries do not name: the metric-compatible fonts of the pages
# and graphics; German texts in the toolkit's own dialogs (and libsodium of
# the password hashes, named although the libraries name it)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libsodium23")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
