# What every folder that installs something shares: the games folder, templates written at install
# time from the facts they name, and one call that installs a program with its manual page.
#
#   tarvello_install_program(<target>)
#       installs the program into <prefix>/games and man/<target>.6.in as its manual page
#   tarvello_install_template(<template> <destination> [RENAME <name>] [GZIP])
#       writes <template> at install time and installs it into <prefix>/<destination>
#   tarvello_install_facts(<variable>...)
#       hands the variables' current values to the templates
#   tarvello_install_path_fact(<name> <path>)
#       sets <name> for the templates to <prefix>/<path>, the prefix being the install's
include(GNUInstallDirs)

# Programs go where the file system hierarchy puts games: <prefix>/games; their static data into
# <prefix>/share/games/tarvello.
set(TARVELLO_INSTALL_GAMESDIR games)
set(TARVELLO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/tarvello)

# Templates name installed files by absolute path, and the prefix is only final at install time
# (cpack installs under /usr, `cmake --install` under whatever --prefix says), so they are
# written then. This file carries the values they use into the install step.
set(TARVELLO_INSTALL_FACTS_FILE ${CMAKE_BINARY_DIR}/install-facts.cmake)
set_property(GLOBAL PROPERTY tarvello_install_facts "")

function(_tarvello_add_install_fact line)
  get_property(text GLOBAL PROPERTY tarvello_install_facts)
  string(APPEND text "${line}\n")
  set_property(GLOBAL PROPERTY tarvello_install_facts "${text}")
  file(WRITE ${TARVELLO_INSTALL_FACTS_FILE} "${text}")
endfunction()

function(tarvello_install_facts)
  foreach(fact IN LISTS ARGN)
    # A bracket argument keeps any text as it is.
    _tarvello_add_install_fact("set(${fact} [==[${${fact}}]==])")
  endforeach()
endfunction()

function(tarvello_install_path_fact name path)
  _tarvello_add_install_fact("set(${name} \"\${CMAKE_INSTALL_PREFIX}/${path}\")")
endfunction()

# Every page carries the release it documents.
tarvello_install_facts(PROJECT_VERSION TARVELLO_RELEASE_DATE)

# <template> is a path from the calling folder; it is installed under its name without ".in"
# unless RENAME says otherwise. GZIP compresses it the way Debian wants manual pages and
# changelogs: best compression, no name or time stamp (gzip -9n).
function(tarvello_install_template template destination)
  cmake_parse_arguments(arg "GZIP" "RENAME" "" ${ARGN})
  get_filename_component(source "${template}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(name ${arg_RENAME})
  if(NOT name)
    get_filename_component(name "${template}" NAME)
    string(REGEX REPLACE "\\.in$" "" name "${name}")
  endif()
  set(staged "${CMAKE_CURRENT_BINARY_DIR}/install/${name}")
  set(code "include(\"${TARVELLO_INSTALL_FACTS_FILE}\")\n")
  string(APPEND code "configure_file(\"${source}\" \"${staged}\" @ONLY)\n")
  if(arg_GZIP)
    string(APPEND code "execute_process(COMMAND gzip -9nf \"${staged}\" COMMAND_ERROR_IS_FATAL ANY)\n")
    string(APPEND staged ".gz")
  endif()
  string(APPEND code "file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE FILES \"${staged}\")\n")
  install(CODE "${code}")
endfunction()

# The page goes into the games' section, 6; with the tests, a test checks that it renders
# without a warning as written for this build's prefix. packaging/ lists what was installed here
# for the package check, so a program must be installed before that folder is read.
function(tarvello_install_program target)
  get_property(listed GLOBAL PROPERTY tarvello_install_listed)
  if(listed)
    message(FATAL_ERROR "tarvello_install_program(${target}) comes after packaging/, which lists the "
                        "installed programs for the package check: add its folder before packaging/")
  endif()
  set(template ${PROJECT_SOURCE_DIR}/man/${target}.6.in)
  if(NOT EXISTS ${template})
    message(FATAL_ERROR "${target} has no manual page ${template}")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${TARVELLO_INSTALL_GAMESDIR})
  tarvello_install_template(${template} ${CMAKE_INSTALL_MANDIR}/man6 GZIP)
  if(TARVELLO_TESTS)
    include(${TARVELLO_INSTALL_FACTS_FILE})
    configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/man/${target}.6 @ONLY)
    add_test(NAME man_page.${target}.6
             COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_CURRENT_BINARY_DIR}/man/${target}.6
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckManPage.cmake)
  endif()
  set_property(GLOBAL APPEND PROPERTY tarvello_installed_programs ${target})
  set_property(GLOBAL APPEND PROPERTY tarvello_installed_man_pages ${target}.6)
endfunction()
