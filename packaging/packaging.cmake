# Installing the game as a Linux desktop expects it: the executable and its manual page, the package's
# copyright and changelog, with the window its launcher entry, its icons drawn at build time and what
# software centres show of it; and the Debian package of the same files (`cpack -G DEB`).
include(GNUInstallDirs)

# Folders made by an install are world-readable whatever the installing user's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

install(TARGETS hero-city RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Every library call resolved at start and the relocation table read-only after it, as Debian hardens
# the programs it ships.
target_link_options(hero-city PRIVATE LINKER:-z,relro,-z,now)

# Debian keeps the changelog and manual pages compressed with gzip -9n: no name or time in the
# header, so two builds of the same text give the same bytes.
find_program(GZIP gzip REQUIRED)
set(HERO_CITY_GZIPPED "")
function(hero_city_gzipped source destination)
    get_filename_component(name "${source}" NAME)
    set(staged "${CMAKE_BINARY_DIR}/packaging/${name}")
    add_custom_command(OUTPUT "${staged}.gz"
                       COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${staged}"
                       COMMAND "${GZIP}" -9nf "${staged}"
                       DEPENDS "${source}"
                       COMMENT "Compressing ${name}")
    install(FILES "${staged}.gz" DESTINATION "${destination}")
    set(HERO_CITY_GZIPPED ${HERO_CITY_GZIPPED} "${staged}.gz" PARENT_SCOPE)
endfunction()
set(HERO_CITY_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/hero-city")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" DESTINATION "${HERO_CITY_DOC_DIR}")
hero_city_gzipped("${CMAKE_SOURCE_DIR}/packaging/changelog" "${HERO_CITY_DOC_DIR}")
hero_city_gzipped("${CMAKE_SOURCE_DIR}/packaging/hero-city.6" "${CMAKE_INSTALL_MANDIR}/man6")
add_custom_target(hero_city_docs ALL DEPENDS ${HERO_CITY_GZIPPED})

# A launcher entry is only worth installing for a game that opens a window.
set(HERO_CITY_PACKAGE_CHECKS OFF)
if(HERO_CITY_DESKTOP)
    # The program that writes the icon as PNG files needs libstb, which comes with the window's packages.
    pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
    add_executable(make_icon "${CMAKE_SOURCE_DIR}/tools/make_icon.cpp")
    target_link_libraries(make_icon PRIVATE hero_icon PkgConfig::STB)
    set(icon_files "")
    # The sizes the hicolor theme lists for applications, each drawn for its size rather than scaled.
    # The scalable one is the same shapes as SVG curves.
    foreach(size IN ITEMS 16 24 32 48 64 128 256 scalable)
        if(size STREQUAL "scalable")
            set(folder scalable)
            set(icon "${CMAKE_BINARY_DIR}/icons/${folder}/hero-city.svg")
        else()
            set(folder ${size}x${size})
            set(icon "${CMAKE_BINARY_DIR}/icons/${folder}/hero-city.png")
        endif()
        add_custom_command(OUTPUT "${icon}"
                           COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${folder}"
                           COMMAND make_icon ${size} "${icon}"
                           DEPENDS make_icon
                           COMMENT "Drawing the ${folder} icon")
        install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder}/apps")
        list(APPEND icon_files "${icon}")
    endforeach()
    add_custom_target(hero_city_icons ALL DEPENDS ${icon_files})
    install(FILES "${CMAKE_SOURCE_DIR}/packaging/hero-city.desktop"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${CMAKE_SOURCE_DIR}/packaging/com.herocity.game.metainfo.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

    find_program(DPKG_DEB dpkg-deb)
    find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(APPSTREAMCLI appstreamcli)
    find_program(LINTIAN lintian)
    find_program(RSVG_CONVERT rsvg-convert)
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
# Debian shows the description as typed: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Pick one of twelve missions, then the hero the mission calls for, and play
it out: shoot down soldiers, alien craft and marked cars, carry civilians to
safety, free captured heroes and stop cars before they get away. Progress is
kept in a tamper-evident save file in the user's data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the executable links (SDL2, GL, Bullet, OpenSSL, libstb) and
# names the packages that hold them at the versions this machine has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control files get the modes dpkg gives them (0644, the scripts 0755), not the build's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/packaging/debian_layout.cmake")
set(CPACK_HERO_CITY_OBJCOPY "${CMAKE_OBJCOPY}")
include(CPack)
