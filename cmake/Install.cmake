# How the game installs: the binary in bin/, the game's data in share/fidgo (the game looks for
# <bin>/../share/fidgo), and what a desktop needs to list it: a desktop entry, AppStream
# metainfo and the icon in the hicolor theme. CPack turns the same layout into a .deb.
#
# The data folder is installed whole; data generated at build time adds its own install() rule
# into share/fidgo beside it.

set(FIDGO_APP_ID com.quorvelstudios.fidgo)

install(TARGETS fidgo RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/fidgo)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${FIDGO_APP_ID}.desktop DESTINATION share/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${FIDGO_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${FIDGO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${FIDGO_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon is drawn by our own generator at build time: its source is the shapes in the tool,
# so nothing binary is kept in the repository and the sizes never drift apart.
add_executable(fidgo-icon ${PROJECT_SOURCE_DIR}/tools/icon/IconGenerator.cpp)
target_link_libraries(fidgo-icon PRIVATE PkgConfig::STB)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icon_sizes 64 128 256)
set(icon_files ${icon_dir}/${FIDGO_APP_ID}.svg)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_dir}/${FIDGO_APP_ID}-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND fidgo-icon ${icon_dir} ${FIDGO_APP_ID}
  DEPENDS fidgo-icon
  COMMENT "Drawing the game's icon")
add_custom_target(fidgo_icons ALL DEPENDS ${icon_files})
foreach(size ${icon_sizes})
  install(FILES ${icon_dir}/${FIDGO_APP_ID}-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME ${FIDGO_APP_ID}.png)
endforeach()
install(FILES ${icon_dir}/${FIDGO_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)

# The .deb: its dependencies are the run-time packages of the libraries the binary links
# (found by dpkg-shlibdeps), and what the game loads by other means: its fonts, found through
# fontconfig, and OpenGL and EGL, which SDL opens itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fidgo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvel Studios")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D arena party game: pop the bubbles, own the platform")
set(CPACK_PACKAGE_DESCRIPTION "You and a crowd of bots stand on a floating platform covered with raised bubbles. Walk or land on a bubble to pop it and make it yours; most bubbles owned when the timer ends wins.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
