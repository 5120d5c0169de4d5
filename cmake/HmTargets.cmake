# Shared compile settings and small helpers for the project's targets.

set(HM_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")
set(HM_FIXTURES_DIR "${CMAKE_SOURCE_DIR}/tests/fixtures")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_library(hm_options INTERFACE)
target_compile_options(hm_options INTERFACE -Wall -Wextra -Wpedantic)
# Warnings stop the debug preset (the one CI and scripts/test.sh build); other builds show them and go on,
# so a newer or older compiler's new warning never keeps a player from building the game.
if(HM_WERROR)
  target_compile_options(hm_options INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports false -Wrestrict errors inside std::string concatenation (GCC bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(hm_options INTERFACE -Wno-restrict)
endif()
target_compile_definitions(hm_options INTERFACE HM_SOURCE_ASSETS="${HM_ASSETS_DIR}")
# Every debug executable holds the whole game and its debug information; compressed, a test program is a
# fraction of the size, which keeps a debug build with its tests and fuzz replays within a small disk.
target_link_options(hm_options INTERFACE $<$<CONFIG:Debug>:-Wl,--compress-debug-sections=zlib>)
if(HM_SANITIZE)
  target_compile_options(hm_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                              -fno-omit-frame-pointer)
  target_link_options(hm_options INTERFACE -fsanitize=address,undefined)
  # One list of leak suppressions (tests/lsan.supp), built into every executable as well.
  file(READ "${CMAKE_SOURCE_DIR}/tests/lsan.supp" HM_LSAN_SUPPRESSIONS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/leak_suppressions.cpp.in"
                 "${CMAKE_BINARY_DIR}/generated/leak_suppressions.cpp" @ONLY)
  add_library(hm_leak_suppressions OBJECT "${CMAKE_BINARY_DIR}/generated/leak_suppressions.cpp")
endif()

# The .cpp files under the calling folder, leaving out sub-folders that are modules of their own.
function(hm_module_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file ${nested})
    get_filename_component(dir "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A library of the engine or the game: every .cpp under its folder (sub-folders with a CMakeLists of
# their own are separate modules), headers included from the repository root ("engine/core/object.h").
# Libraries are static and go whole into every executable that uses them (hm_link): behaviour types
# register themselves from static initialisers and scene files name them without any code referring
# to them, so no object file of a library may be left out. With HM_SHARED_LIBRARIES (the debug preset)
# they are shared instead: a sanitized executable holding the whole game is some 300 MB, and the tests
# are forty executables; a shared library's initialisers always run.
function(hm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  hm_module_sources(sources)
  if(HM_SHARED_LIBRARIES)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC hm_options ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY HM_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY HM_DEPS_${name} ${ARG_DEPS})
endfunction()

# The project's libraries among `libs` and everything they need, each once.
function(hm_library_closure out)
  get_property(all GLOBAL PROPERTY HM_LIBRARIES)
  set(result)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST all AND NOT lib IN_LIST result)
      list(APPEND result ${lib})
      get_property(deps GLOBAL PROPERTY HM_DEPS_${lib})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Every object file of the project's libraries that `target` needs, once each (the ordinary link line
# lists the same archives again, which then adds nothing).
function(hm_whole_archive target)
  hm_library_closure(libs ${ARGN})
  if(NOT libs)
    return()
  endif()
  set(files)
  foreach(lib ${libs})
    string(APPEND files " $<TARGET_FILE:${lib}>")
  endforeach()
  target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${files} -Wl,--no-whole-archive")
endfunction()

# Links an executable with libraries; every object of the project's libraries is kept even when no
# symbol of it is used. The closure is worked out once every library is known.
function(hm_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(HM_SHARED_LIBRARIES)
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    if(TARGET hm_leak_suppressions)
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:hm_leak_suppressions>)
    endif()
    return()
  endif()
  # A deferred call reads its arguments when it runs: write them into it now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL hm_whole_archive [[${target}]] ${ARGN})")
  if(TARGET hm_leak_suppressions)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:hm_leak_suppressions>)
  endif()
endfunction()

# One GoogleTest executable per test folder: every .cpp under it (nested test folders are their own).
# hm_test(name LIBS ... [TIMEOUT seconds]): one test program of the folder's sources; TIMEOUT bounds each
# of its tests (long playthroughs).
function(hm_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  hm_module_sources(sources)
  add_executable(${name} ${sources})
  hm_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE hm_options GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HM_FIXTURES="${HM_FIXTURES_DIR}")
  include(GoogleTest)
  # Leak suppressions come from the test preset's environment (CMakePresets.json).
  set(timeout "")
  if(ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" ${timeout})
endfunction()

# Adds every sub-folder that has a CMakeLists.txt, so a new module needs no edit of its parent.
function(hm_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
