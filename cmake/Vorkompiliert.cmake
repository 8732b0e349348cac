# Precompiled headers for clang builds (the fuzz build): the standard and third-party headers most translation units
# of a target read, parsed once per target. GCC 12 is left without: its precompiled headers of these sets weigh
# 80-200 MB, and loading one costs about as much as parsing the headers it holds. Only outside headers go in, so a
# file's own includes still decide what of the project it sees.
set(TELLWICK_PCH_STANDARD
  <algorithm> <filesystem> <functional> <map> <memory> <sstream> <string> <unordered_map> <vector>)

# tellwick_vorkompiliert(target [header ...]): the standard set plus the heavy headers the target's files share.
function(tellwick_vorkompiliert target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_precompile_headers(${target} PRIVATE ${TELLWICK_PCH_STANDARD} ${ARGN})
  endif()
endfunction()
