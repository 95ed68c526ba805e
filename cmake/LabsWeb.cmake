# Programs of the browser edition, compiled with Emscripten.

# One program in the two forms the site takes, from the same sources: NAME.js beside
# NAME.wasm for a served site (target <target>_served), and NAME-single.js with the
# WebAssembly inside it for the page that opens from disk (target <target>_single).
# ASYNC_IMPORTS names the page's functions that put the program aside (Asyncify) while the
# browser runs; JS_LIBRARY and PRE_JS are the page's side of the program.
function(labs_add_web_program target)
    cmake_parse_arguments(PARSE_ARGV 1 web "" "NAME;JS_LIBRARY"
                          "SOURCES;LIBRARIES;ASYNC_IMPORTS;PRE_JS;LINK_OPTIONS")
    set(options -sDISABLE_EXCEPTION_CATCHING=0 -sENVIRONMENT=web -sFILESYSTEM=0
                ${web_LINK_OPTIONS})
    if(web_ASYNC_IMPORTS)
        list(TRANSFORM web_ASYNC_IMPORTS PREPEND "'")
        list(TRANSFORM web_ASYNC_IMPORTS APPEND "'")
        list(JOIN web_ASYNC_IMPORTS "," imports)
        list(APPEND options -sASYNCIFY "-sASYNCIFY_IMPORTS=[${imports}]"
             # Room for the deepest call chain while the program is put aside.
             -sASYNCIFY_STACK_SIZE=16384 -sINITIAL_MEMORY=2MB -sTOTAL_STACK=256KB)
    endif()
    set(page_files)
    if(web_JS_LIBRARY)
        get_filename_component(library ${web_JS_LIBRARY} ABSOLUTE)
        list(APPEND options "SHELL:--js-library ${library}")
        list(APPEND page_files ${library})
    endif()
    foreach(script IN LISTS web_PRE_JS)
        get_filename_component(script ${script} ABSOLUTE)
        # SHELL: keeps the repeated option from being merged into one.
        list(APPEND options "SHELL:--pre-js ${script}")
        list(APPEND page_files ${script})
    endforeach()

    foreach(form IN ITEMS served single)
        add_executable(${target}_${form} ${web_SOURCES})
        target_compile_options(${target}_${form} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
        target_link_libraries(${target}_${form} PRIVATE ${web_LIBRARIES} labs::warnings)
        target_link_options(${target}_${form} PRIVATE ${options})
        set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS ${page_files})
    endforeach()
    set_target_properties(${target}_served PROPERTIES OUTPUT_NAME ${web_NAME} SUFFIX .js)
    set_target_properties(${target}_single PROPERTIES OUTPUT_NAME ${web_NAME}-single SUFFIX .js)
    target_link_options(${target}_single PRIVATE -sSINGLE_FILE=1)
endfunction()
