# Finds the Debian packages the project links against; every target below is imported.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(Boost 1.74 REQUIRED CONFIG)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
find_path(CONCURRENTQUEUE_INCLUDE_DIR concurrentqueue/concurrentqueue.h REQUIRED)
add_library(ConcurrentQueue INTERFACE IMPORTED)
target_include_directories(ConcurrentQueue INTERFACE ${CONCURRENTQUEUE_INCLUDE_DIR})

# libsquish's .pc file has an empty prefix, so it is found by hand.
find_path(SQUISH_INCLUDE_DIR squish.h REQUIRED)
find_library(SQUISH_LIBRARY squish REQUIRED)
add_library(Squish INTERFACE IMPORTED)
target_include_directories(Squish INTERFACE ${SQUISH_INCLUDE_DIR})
target_link_libraries(Squish INTERFACE ${SQUISH_LIBRARY})

pkg_check_modules(UNWIND REQUIRED IMPORTED_TARGET libunwind)
# The crash report reads function names, source files and lines from the debug information.
pkg_check_modules(DW REQUIRED IMPORTED_TARGET libdw)

# Graphics: the GLFW window and OpenGL through libepoxy (GL and EGL).
find_package(glfw3 3.3 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

if(TELLWICK_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TELLWICK_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Audio output: OpenAL Soft mixes, libsndfile decodes WAV and OGG Vorbis.
find_package(OpenAL REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)

# Input back ends: GLFW (above; window, pads), XInput2 raw events, XTest (tests), evdev.
find_package(X11 REQUIRED COMPONENTS Xi Xtst)
pkg_check_modules(EVDEV REQUIRED IMPORTED_TARGET libevdev)

# Shader compiler: glslang (HLSL front end, static only) to SPIR-V, SPIRV-Cross back to GLSL. Threads must be
# found before glslang, whose exported targets name it without finding it.
find_package(SPIRV-Tools REQUIRED CONFIG)
find_package(SPIRV-Tools-opt REQUIRED CONFIG)
find_package(glslang 12 REQUIRED CONFIG)
find_package(spirv_cross_c_shared REQUIRED CONFIG)

# Script engine: AngelScript with its string and array add-ons. Debian ships no CMake config or .pc
# file, and builds everything inside namespace AngelScript, which the define makes the headers expect.
find_path(ANGELSCRIPT_INCLUDE_DIR angelscript.h REQUIRED)
find_library(ANGELSCRIPT_LIBRARY angelscript REQUIRED)
find_library(ANGELSCRIPT_ADDON_LIBRARY angelscript-addon REQUIRED)
add_library(AngelScript INTERFACE IMPORTED)
target_include_directories(AngelScript INTERFACE ${ANGELSCRIPT_INCLUDE_DIR})
target_link_libraries(AngelScript INTERFACE ${ANGELSCRIPT_ADDON_LIBRARY} ${ANGELSCRIPT_LIBRARY} Threads::Threads)
target_compile_definitions(AngelScript INTERFACE AS_USE_NAMESPACE)
