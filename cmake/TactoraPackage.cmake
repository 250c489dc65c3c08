# The Debian package that cpack makes of the installed files (scripts/package.sh). Its version is
# that of project(); its dependencies are those of the shared libraries the executables load.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tactora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tactora authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure and calibrate a USB infrared touch-screen controller")
# Debian's extended description: lines of at most 80 characters, " ." between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [[
Tactora configures and calibrates an infrared touch-screen controller
attached over USB as a HID device. It shows the controller's serial number,
sets its touch mode, switches right-click emulation and its delay, mirrors
or swaps the axes, resets the calibration and runs a four-point calibration
whose result is written into the controller.

A udev rule gives the controller to the user at the seat and to the group
plugdev, so Tactora never needs root. tactora --demo runs it over a built-in
simulated controller.]])
# The address the project's own history carries.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tactora authors <maintainers@users.noreply.c-seed-eff735b1.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The udev rule takes effect only with udev; the panel's font is laid out for Liberation Sans and
# falls back to a similar one without it. Chinese, Japanese and Korean need a font with their
# characters, without which the windows speak English; Qt's own catalogue translates the buttons of
# its boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev, fonts-liberation2, fonts-noto-cjk, qt6-translations-l10n")

# postinst and postrm share the reload of the udev rules.
set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
file(READ ${debian}/reload-udev.sh TACTORA_RELOAD_UDEV)
foreach(script postinst postrm)
  configure_file(${debian}/${script}.in ${PROJECT_BINARY_DIR}/debian/${script} @ONLY)
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian wants in every package: its copyright and changelog in /usr/share/doc/tactora. Only in
# the package: a plain cmake --install leaves them out.
string(TIMESTAMP TACTORA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${debian}/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
execute_process(COMMAND ${GZIP_EXECUTABLE} -9nc ${PROJECT_BINARY_DIR}/debian/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/debian/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${debian}/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${doc}
        COMPONENT debian EXCLUDE_FROM_ALL)
# One package of every component, the excluded one included.
get_cmake_property(CPACK_COMPONENTS_ALL COMPONENTS)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

include(CPack)
