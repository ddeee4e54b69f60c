# The standard headers are compiled once and shared by every library.
set(VEXO_COMMON_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <deque> <filesystem>
    <functional> <map> <memory> <mutex> <optional> <random> <span> <string> <thread>
    <unordered_map> <variant> <vector> <fmt/format.h> <tl/expected.hpp>)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(common_headers OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(common_headers PUBLIC fmt::fmt tl::expected)
target_precompile_headers(common_headers PRIVATE ${VEXO_COMMON_HEADERS})

# vexo_library(<target> <folder> [USES <our targets>...] [LINKS <third-party targets>...]
#              [EXCEPT <regex of files>])
#
# Makes one library of all the files under src/<folder>. The build fails when one of them includes
# a header from a folder that USES does not lead to.
function(vexo_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCEPT" "USES;LINKS")
  set(root ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
  if(arg_EXCEPT)
    list(FILTER files EXCLUDE REGEX ${arg_EXCEPT})
  endif()

  set(visible ${folder})
  foreach(used IN LISTS arg_USES)
    get_target_property(folders ${used} VEXO_VISIBLE_FOLDERS)
    list(APPEND visible ${folders})
  endforeach()
  list(REMOVE_DUPLICATES visible)

  set(checked ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes)
  add_custom_command(
    OUTPUT ${checked}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DVISIBLE=${visible}" -DSTAMP=${checked}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files}
    COMMENT "Checking the includes of ${folder}"
    VERBATIM)

  add_library(${target} STATIC ${files} ${checked})
  set_target_properties(${target} PROPERTIES VEXO_VISIBLE_FOLDERS "${visible}")
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${arg_USES} ${arg_LINKS} fmt::fmt tl::expected)
  target_precompile_headers(${target} REUSE_FROM common_headers)
endfunction()
