# Shared compile settings and helpers for the project's own targets.
add_library(apex_warnings INTERFACE)
target_compile_options(apex_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                               -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                               -Wnull-dereference -Wimplicit-fallthrough)
if(APEX_WERROR)
    target_compile_options(apex_warnings INTERFACE -Werror)
endif()

# apex_library(NAME DIR [DEPS ...]): a static library from every .cpp in DIR, so that adding a
# behaviour file needs no edit here. Headers are included as "folder/File.hpp" from the top.
function(apex_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)  # headers only, so far
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE apex_warnings)
endfunction()

# apex_test(NAME DIR DEPS ... [LABELS ...]): one GoogleTest binary from every .cpp in DIR,
# registered with CTest. Tests that open a window under Xvfb carry the label "display".
include(GoogleTest)
function(apex_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} apex_testsupport GTest::gtest GTest::gmock
                                          GTest::gtest_main apex_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${ARG_LABELS}"
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
