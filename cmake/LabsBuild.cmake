# Build settings shared by every target of the tree.

# Warnings for our own code; third-party headers (Qt, GoogleTest) come in as system headers.
add_library(labs_warnings INTERFACE)
target_compile_options(labs_warnings INTERFACE -Wall -Wextra)
add_library(labs::warnings ALIAS labs_warnings)

# One GoogleTest suite: an executable of the given sources linked to the libraries under
# test, its cases registered with CTest under PREFIX. OWN_MAIN when a source brings main().
function(labs_add_test_suite target)
    cmake_parse_arguments(PARSE_ARGV 1 suite "OWN_MAIN" "PREFIX"
                          "SOURCES;LIBRARIES;ENVIRONMENT;LABELS")
    add_executable(${target} ${suite_SOURCES})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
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
