# The Debian package of the installed program, made by scripts/package.sh
# (cpack -G DEB). Its library dependencies come from what the program links
# (dpkg-shlibdeps); the fonts the pages and the metafiles are drawn with are
# loaded at run time and so named here.
file(STRINGS ${CMAKE_SOURCE_DIR}/common/ProgramVersion.cpp _qs_version_line
     REGEX "ProgramVersion{[0-9]+, *[0-9]+, *[0-9]+}")
if(NOT _qs_version_line MATCHES "ProgramVersion{([0-9]+), *([0-9]+), *([0-9]+)}")
  message(FATAL_ERROR "The program's version was not found in common/ProgramVersion.cpp")
endif()
set(CPACK_PACKAGE_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qshyoka)
set(CPACK_PACKAGE_VENDOR "QsHyoka")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "クエルボ: court-ordered real-estate appraisal reports")
set(CPACK_PACKAGE_DESCRIPTION
    "The desktop program with which a real-estate appraiser writes the appraisal reports ordered by a district court for court-ordered auctions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QsHyoka developers")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The start-up loads Qt's Japanese texts, so its own dialogs speak Japanese; a
# damaged database is recovered through the sqlite3 shell.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho, fonts-ipafont-gothic, fonts-dejavu-core, fonts-dejavu-extra, fonts-urw-base35, qt6-translations-l10n, sqlite3")
# Files and folders opened with the desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
