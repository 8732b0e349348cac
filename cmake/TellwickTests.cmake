# One test executable per tested folder and need: files ending in GpuTest.cpp need a GL context
# (EGL surfaceless), WindowTest.cpp an X server (each case under its own Xvfb), AudioTest.cpp the audio
# layer's loopback device; every other *Test.cpp is plain. Tests carry the need as a CTest label.
include(GoogleTest)

# How many window cases run at once: each plays the game under its own X server and keeps about one core busy,
# and cases that wait on a busy machine miss the pages they look for. ctest reads the limit from the build.
set(TELLWICK_X_SERVER 4 CACHE STRING "Window test cases that run at the same time")
file(WRITE ${CMAKE_BINARY_DIR}/x-server.json
  "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"x\": [{\"id\": \"0\", \"slots\": ${TELLWICK_X_SERVER}}]}]}\n")
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/x-server.json)

# What a test program and its folder's helpers are compiled with.
function(tellwick_test_einstellungen target libs)
  target_link_libraries(${target} PRIVATE ${libs} GTest::gtest)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/gemeinsam ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    TELLWICK_QUELLE="${CMAKE_SOURCE_DIR}" TELLWICK_TESTBIN="${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# Test files of one program read the same heavy headers of the game, and parsing them is half of compiling one:
# compiled in bundles, each bundle parses them once. Small bundles keep the build parallel.
option(TELLWICK_TESTS_GEBUENDELT "Compile the test files of a program in bundles" ON)
function(tellwick_test_buendel target)
  if(TELLWICK_TESTS_GEBUENDELT)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # GCC takes the bundled files for headers, and warns for every test whose fixture lives in an unnamed namespace.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(tellwick_tests name)
  # GL_ENV: one NAME=value for the executables that need GL (gpu and window).
  cmake_parse_arguments(ARG "" "" "LIBS;GL_ENV" ${ARGN})
  # Test folders mirror the source folders of the library; one executable still covers the whole library.
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Hilfe.cpp)
  # The folder's helpers are compiled once for all its programs.
  set(hilfe)
  if(support)
    set(hilfe test_${name}_hilfe)
    add_library(${hilfe} OBJECT ${support})
    tellwick_test_einstellungen(${hilfe} "${ARG_LIBS}")
    tellwick_test_buendel(${hilfe})
  endif()
  foreach(need plain gpu window audio)
    set(files)
    foreach(f ${all})
      get_filename_component(base ${f} NAME)
      if(base MATCHES "GpuTest\\.cpp$")
        set(kind gpu)
      elseif(base MATCHES "WindowTest\\.cpp$")
        set(kind window)
      elseif(base MATCHES "AudioTest\\.cpp$")
        set(kind audio)
      else()
        set(kind plain)
      endif()
      if(kind STREQUAL need)
        list(APPEND files ${f})
      endif()
    endforeach()
    if(NOT files)
      continue()
    endif()
    if(need STREQUAL plain)
      set(exe test_${name})
    else()
      set(exe test_${name}_${need})
    endif()
    # The shared helper plugs in the platform layers this program links (it looks for their headers), so
    # it is compiled per program; it also keeps the audio output on OpenAL's null driver.
    add_executable(${exe} ${files} ${CMAKE_SOURCE_DIR}/tests/gemeinsam/AudioTreiberHilfe.cpp)
    tellwick_test_einstellungen(${exe} "${ARG_LIBS}")
    tellwick_test_buendel(${exe})
    target_link_libraries(${exe} PRIVATE ${hilfe} GTest::gmock GTest::gtest_main)
    set(props LABELS ${need} ENVIRONMENT "ALSOFT_DRIVERS=null")
    # One extra variable, as a modification: gtest_discover_tests cannot pass a list in a property value.
    if(ARG_GL_ENV AND (need STREQUAL gpu OR need STREQUAL window))
      string(FIND "${ARG_GL_ENV}" "=" stelle)
      string(SUBSTRING "${ARG_GL_ENV}" 0 ${stelle} variable)
      math(EXPR stelle "${stelle} + 1")
      string(SUBSTRING "${ARG_GL_ENV}" ${stelle} -1 wert)
      set(aenderung "${variable}=set:${wert}")
      list(APPEND props ENVIRONMENT_MODIFICATION "${aenderung}")
    endif()
    if(need STREQUAL window)
      # Every case runs under an X server of its own: tools/mit-xvfb lets Xvfb pick and lock a free display, so
      # the window cases run side by side, a few at a time (above). They play levels and menus in the game itself
      # and are the longest tests: started first, they overlap with the rest instead of trailing after it (a fresh
      # CI run has no timings from earlier runs to order by).
      find_program(XVFB Xvfb REQUIRED)
      set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/mit-xvfb)
      list(APPEND props TIMEOUT 600 COST 1000 RESOURCE_GROUPS x:1)
    endif()
    gtest_discover_tests(${exe} PROPERTIES ${props} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
