# Installing the game as a Linux desktop expects it: the executable, with the window its launcher entry
# and its icon drawn at build time; and the Debian package of the same files (`cpack -G DEB`).
include(GNUInstallDirs)

install(TARGETS hero-city RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# A launcher entry is only worth installing for a game that opens a window.
set(HERO_CITY_PACKAGE_CHECKS OFF)
if(HERO_CITY_DESKTOP)
    # The program that writes the icon as PNG files needs libstb, which comes with the window's packages.
    pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
    add_executable(make_icon "${CMAKE_SOURCE_DIR}/tools/make_icon.cpp")
    target_link_libraries(make_icon PRIVATE hero_icon PkgConfig::STB)
    set(icon_files "")
    foreach(size IN ITEMS 64 256)
        set(icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/hero-city.png")
        add_custom_command(OUTPUT "${icon}"
                           COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
                           COMMAND make_icon ${size} "${icon}"
                           DEPENDS make_icon
                           COMMENT "Drawing the ${size}x${size} icon")
        install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
        list(APPEND icon_files "${icon}")
    endforeach()
    add_custom_target(hero_city_icons ALL DEPENDS ${icon_files})
    install(FILES "${CMAKE_SOURCE_DIR}/packaging/hero-city.desktop"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

    find_program(DPKG_DEB dpkg-deb)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(DPKG_DEB)
        set(HERO_CITY_PACKAGE_CHECKS ON)
    endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hero-city)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Hero City developers")
set(HERO_CITY_MAINTAINER "Hero City developers <hero-city@localhost>" CACHE STRING
    "The Debian package's maintainer: a name and an address in angle brackets")
set(CPACK_PACKAGE_CONTACT "${HERO_CITY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 3D superhero game set in one city")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick one of twelve missions, then the hero the mission calls for, and play it out: shoot down
soldiers, alien craft and marked cars, carry civilians to safety, free captured heroes and stop cars
before they get away. Progress is kept in a tamper-evident save file in the user's data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the executable links (SDL2, GL, Bullet, OpenSSL, libstb) and
# names the packages that hold them at the versions this machine has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
