# Run by CPack on the Debian package's staged files, before it packs them: what Debian's own packaging
# tools do to a game that `cmake --install` does not. A plain install keeps the game in bin/, on the
# PATH of a player who installs into ~/.local; Debian puts games in /usr/games, which its PATH holds.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/hero-city")
    message(FATAL_ERROR "No staged game at ${staged}/bin/hero-city")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/hero-city" "${staged}/games/hero-city")
file(GLOB left_in_bin "${staged}/bin/*")
if(left_in_bin)
    message(FATAL_ERROR "The package has more than the game in bin/: ${left_in_bin}")
endif()
file(REMOVE_RECURSE "${staged}/bin")
# The compiler's version notes are of no use to a player; Debian's strip drops them too.
execute_process(COMMAND "${CPACK_HERO_CITY_OBJCOPY}" --remove-section=.comment --remove-section=.note
                        "${staged}/games/hero-city"
                RESULT_VARIABLE objcopy_result)
if(NOT objcopy_result EQUAL 0)
    message(FATAL_ERROR "objcopy could not drop the notes of ${staged}/games/hero-city: ${objcopy_result}")
endif()
