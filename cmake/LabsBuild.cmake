# Build settings shared by every target of the tree.

# Warnings for our own code; third-party headers (Qt, GoogleTest) come in as system headers.
add_library(labs_warnings INTERFACE)
target_compile_options(labs_warnings INTERFACE -Wall -Wextra)
add_library(labs::warnings ALIAS labs_warnings)

# Includes name the program or shared library first, then the folder a header comes from,
# counted from the top of the tree (`"commandlab/cells/Cp866.h"`, `"records/Json.h"`). A target
# still sees only the folders it links: each exposes its own folder through an include directory
# of its own that holds nothing but a link to it under its rooted name.
# FOLDER names a subfolder of the current one when the target's headers live there.
function(labs_expose_folder target)
    cmake_parse_arguments(PARSE_ARGV 1 expose "PRIVATE" "FOLDER" "")
    set(folder "${CMAKE_CURRENT_SOURCE_DIR}")
    if(expose_FOLDER)
        set(folder "${folder}/${expose_FOLDER}")
    endif()
    file(RELATIVE_PATH rooted "${PROJECT_SOURCE_DIR}" "${folder}")
    if(rooted STREQUAL "" OR rooted MATCHES "^\\.\\.")
        message(FATAL_ERROR "${folder} lies outside ${PROJECT_SOURCE_DIR}")
    endif()
    set(exposed "${CMAKE_BINARY_DIR}/exposed/${target}")
    get_filename_component(parent "${exposed}/${rooted}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${folder}" "${exposed}/${rooted}" SYMBOLIC)
    if(expose_PRIVATE)
        target_include_directories(${target} PRIVATE "${exposed}")
    else()
        target_include_directories(${target} PUBLIC "${exposed}")
    endif()
endfunction()

# Curses is the terminal backend's alone. The fence is a header forced into every file of a
# folder: it poisons curses' entry points, so including curses there stops the build, whatever
# the program links. `labs_fence_curses()` puts it on the current folder and those below;
# `labs_allow_curses()` takes it off again in the one folder that owns curses.
set(labs_curses_fence "SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/CursesFence.h")
function(labs_fence_curses)
    add_compile_options(${labs_curses_fence})
endfunction()
macro(labs_allow_curses)
    get_directory_property(options COMPILE_OPTIONS)
    list(REMOVE_ITEM options "${labs_curses_fence}")
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
endmacro()

# One GoogleTest suite: an executable of the given sources linked to the libraries under
# test, its cases registered with CTest under PREFIX. OWN_MAIN when a source brings main().
function(labs_add_test_suite target)
    cmake_parse_arguments(PARSE_ARGV 1 suite "OWN_MAIN" "PREFIX"
                          "SOURCES;LIBRARIES;ENVIRONMENT;LABELS")
    add_executable(${target} ${suite_SOURCES})
    labs_expose_folder(${target} PRIVATE)
    target_link_libraries(${target} PRIVATE ${suite_LIBRARIES} labs::warnings)
    if(suite_OWN_MAIN)
        target_link_libraries(${target} PRIVATE GTest::gtest)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    set(properties)
    if(suite_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT "${suite_ENVIRONMENT}")
    endif()
    if(suite_LABELS)
        list(APPEND properties LABELS "${suite_LABELS}")
    endif()
    if(properties)
        set(properties PROPERTIES ${properties})
    endif()
    gtest_discover_tests(${target} TEST_PREFIX "${suite_PREFIX}." DISCOVERY_TIMEOUT 30
                         ${properties})
endfunction()
