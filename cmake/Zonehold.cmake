# Helpers that keep each folder's CMakeLists short: one library per folder, sources found by glob.

# zh_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR (not recursing into
# folders that are libraries of their own), public include root at the repository top.
function(zh_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  zh_defer_header_check(${name} ${dir})
endfunction()

# Checks LIB's headers (zh_header_check) at the end of the calling folder's list, so private links
# added after the library was made count too.
macro(zh_defer_header_check lib dir)
  if(ZH_HEADER_CHECK)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zh_header_check ${lib} [[${dir}]])")
  endif()
endmacro()

# zh_header_check(LIB DIR): compiles every header of LIB on its own (one generated .cpp per header),
# so a header that leans on what its includer happened to include first fails the test build.
# Built without sanitizers or debug info, as an object library nothing links: it only has to compile.
function(zh_header_check lib dir)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  # Sub-folders with a list of their own are libraries of their own and check themselves.
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(l ${lists})
    get_filename_component(sub ${l} DIRECTORY)
    list(FILTER headers EXCLUDE REGEX "^${sub}/")
  endforeach()
  if(NOT headers)
    return()
  endif()
  set(srcs)
  foreach(h ${headers})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${h})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(src ${PROJECT_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${rel}\"\n#include \"${rel}\"\n")
    list(APPEND srcs ${src})
  endforeach()
  add_library(${lib}_headers OBJECT ${srcs})
  get_target_property(deps ${lib} LINK_LIBRARIES)
  if(NOT deps)
    set(deps)
  endif()
  target_link_libraries(${lib}_headers PRIVATE ${lib} ${deps})
  set_property(TARGET ${lib}_headers PROPERTY COMPILE_OPTIONS -Wall -Wextra -ffp-contract=off -g0)
  set_property(TARGET ${lib}_headers PROPERTY LINK_OPTIONS "")
endfunction()

# zh_area_library(NAME DIR [DEPS ...]): one static library of a subsystem whose sources sit in area
# folders (DIR/*.cpp and DIR/AREA/*.cpp), public include root at the repository top.
function(zh_area_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  zh_defer_header_check(${name} ${dir})
endfunction()

# zh_tests(NAME DIR [LIBS ...]): one GoogleTest executable of every .cpp under tests/DIR, registered
# with ctest case by case. Its main is the shared one of tests/support, which fails a test on an
# error in the log that the test does not claim.
function(zh_tests name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} zh_test_support GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    ZH_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ZH_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# zh_bench(NAME SOURCES... LIBS ...): one Google Benchmark executable.
function(zh_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
