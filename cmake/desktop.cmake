# SPDX-License-Identifier: MIT
# The program as a desktop installs it: binaries, menu entry, icon, AppStream metadata and
# man pages (cmake --install, GNU directories under the prefix, DESTDIR honoured); the
# Debian package of make package; and the checks of both in make test.
# Included at the end of the top-level directory, when every target exists.
include(GNUInstallDirs)

set(PIXMOSA_APP_ID io.github.pixmosa.pixmosa)
set(PIXMOSA_PACKAGE_VERSION 0.9d)
set(PIXMOSA_HOMEPAGE "https://github.com/pixmosa/pixmosa" CACHE STRING "Home page of the project")
set(PIXMOSA_MAINTAINER "pixmosa maintainers <maintainers@users.noreply.c-seed-2bf70b16.example>"
    CACHE STRING "Maintainer named in the Debian package")

# Man pages and the changelog go in as `gzip -9n` makes them (no name, no time stamp), as
# Debian's policy asks; man reads them so from any prefix.
set(PIXMOSA_GZIPPED_FILES "")
function(pixmosa_gzipped source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9n -c ${source} > ${output} DEPENDS ${source} VERBATIM)
  set(PIXMOSA_GZIPPED_FILES ${PIXMOSA_GZIPPED_FILES} ${output} PARENT_SCOPE)
endfunction()

# The man pages are made from their templates in data/man: the lists of formats, Export
# items and display modes come from the tables (tools/man_page.cpp), into build/man.
add_executable(pixmosa_man_page tools/man_page.cpp)
target_link_libraries(pixmosa_man_page PRIVATE pixmosa_files)
target_compile_options(pixmosa_man_page PRIVATE ${PIXMOSA_WARNINGS})
function(pixmosa_man_page page)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/man/${page})
  add_custom_command(OUTPUT ${output} COMMAND pixmosa_man_page ${CMAKE_CURRENT_SOURCE_DIR}/data/man/${page}.in ${output}
                     DEPENDS pixmosa_man_page ${CMAKE_CURRENT_SOURCE_DIR}/data/man/${page}.in VERBATIM)
endfunction()

# Everything the install rules below take from the build folder, and the target that builds
# all of it (make install, make run). An install from a folder where less was built stops
# first, with one line that says what to run, instead of at the first missing file.
set(PIXMOSA_INSTALL_INPUTS "")
add_custom_target(installable)
if(TARGET pixmosa)
  add_dependencies(installable pixmosa icons gzipped_docs)
  list(APPEND PIXMOSA_INSTALL_INPUTS $<TARGET_FILE:pixmosa> ${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa.1.gz
       ${CMAKE_CURRENT_BINARY_DIR}/icons/pixmosa.svg ${CMAKE_CURRENT_BINARY_DIR}/icons/256x256/pixmosa.png)
endif()
if(TARGET pixmosa-convert)
  add_dependencies(installable pixmosa-convert gzipped_docs)
  list(APPEND PIXMOSA_INSTALL_INPUTS $<TARGET_FILE:pixmosa-convert> ${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa-convert.1.gz)
endif()
install(CODE "foreach(built IN ITEMS ${PIXMOSA_INSTALL_INPUTS})
  if(NOT EXISTS \"\${built}\")
    get_filename_component(name \"\${built}\" NAME)
    message(FATAL_ERROR \"\${name} is not built yet: run make install\")
  endif()
endforeach()")

if(TARGET pixmosa)
  install(TARGETS pixmosa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  pixmosa_man_page(pixmosa.1)
  pixmosa_gzipped(${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa.1 ${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # What a Debian package carries beside the program: its copyright and its changelog.
  configure_file(data/changelog.in changelog @ONLY)
  pixmosa_gzipped(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  install(FILES data/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES data/${PIXMOSA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  set(PIXMOSA_PROVIDES_CONVERTER "")
  if(TARGET pixmosa-convert)
    set(PIXMOSA_PROVIDES_CONVERTER "    <binary>pixmosa-convert</binary>\n")
  endif()
  configure_file(data/${PIXMOSA_APP_ID}.metainfo.xml.in ${PIXMOSA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PIXMOSA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon: drawn by tools/icon.cpp from its 8 x 8 pixels, as SVG and PNGs.
  add_executable(pixmosa_icon tools/icon.cpp)
  target_link_libraries(pixmosa_icon PRIVATE pixmosa_files)
  target_compile_options(pixmosa_icon PRIVATE ${PIXMOSA_WARNINGS})
  set(PIXMOSA_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(PIXMOSA_ICON_FILES ${PIXMOSA_ICON_DIR}/pixmosa.svg)
  foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND PIXMOSA_ICON_FILES ${PIXMOSA_ICON_DIR}/${size}x${size}/pixmosa.png)
    install(FILES ${PIXMOSA_ICON_DIR}/${size}x${size}/pixmosa.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_command(OUTPUT ${PIXMOSA_ICON_FILES} COMMAND pixmosa_icon ${PIXMOSA_ICON_DIR} DEPENDS pixmosa_icon
                     COMMENT "Drawing the icon")
  add_custom_target(icons ALL DEPENDS ${PIXMOSA_ICON_FILES})
  install(FILES ${PIXMOSA_ICON_DIR}/pixmosa.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

if(TARGET pixmosa-convert)
  install(TARGETS pixmosa-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  pixmosa_man_page(pixmosa-convert.1)
  pixmosa_gzipped(${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa-convert.1 ${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa-convert.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/pixmosa-convert.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
if(PIXMOSA_GZIPPED_FILES)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
  add_custom_target(gzipped_docs ALL DEPENDS ${PIXMOSA_GZIPPED_FILES})
endif()

# make package: a .deb whose dependencies dpkg-shlibdeps reads from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmosa)
set(CPACK_PACKAGE_VERSION ${PIXMOSA_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT ${PIXMOSA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for 8 x 8 pixel character sets")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "pixmosa draws the character sets of old home computers and PCs: 256 glyphs
of 8 x 8 pixels, edited pixel by pixel, rearranged in an overview of all 256,
transformed one by one or as a range, and previewed as a text screen of up to
80 x 50 characters. Nine sets are built in; charsets and maps are read and
written as raw bytes, the overview exported as a picture.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PIXMOSA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PIXMOSA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(PIXMOSA_TESTS AND TARGET pixmosa)
  add_test(NAME command_line_binary COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-command-line $<TARGET_FILE:pixmosa>)
  if(TARGET pixmosa-convert)
    add_test(NAME man_pages COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-man-pages $<TARGET_FILE:pixmosa>
                                    $<TARGET_FILE:pixmosa-convert> ${CMAKE_CURRENT_BINARY_DIR}/man)
  endif()
  add_test(NAME desktop_install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-install ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME desktop_package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check-package ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(desktop_install desktop_package PROPERTIES TIMEOUT 300)
endif()
