# Programs of the browser edition, compiled with Emscripten.
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
# The pages' scripts and stylesheets are minified with Debian's node-terser and node-clean-css
# (web/tools/minify.mjs).
set(minifier_modules)
foreach(package IN ITEMS terser clean-css)
    find_path(${package}_MODULES ${package}/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
              NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${package}_MODULES)
        message(FATAL_ERROR "${package} not found: install Debian's node-${package} (scripts/install-deps web)")
    endif()
    list(APPEND minifier_modules ${${package}_MODULES})
endforeach()
list(REMOVE_DUPLICATES minifier_modules)
string(REPLACE ";" ":" minifier_modules "${minifier_modules}")
set(LABS_MINIFY ${CMAKE_COMMAND} -E env NODE_PATH=${minifier_modules} ${NODE_EXECUTABLE}
    ${PROJECT_SOURCE_DIR}/web/tools/minify.mjs)

# The pages go over the network: the smallest code, and the libraries optimised with the
# program at the link.
add_compile_options("$<$<CONFIG:MinSizeRel>:-Oz;-flto>")
add_link_options("$<$<CONFIG:MinSizeRel>:-Oz;-flto>")

# One program in the two forms the site takes, from the same sources: NAME.js beside
# NAME.wasm for a served site (target <target>_served), and NAME-single.js with the
# WebAssembly inside it for the page that opens from disk (target <target>_single); a
# program with ASYNC_IMPORTS also as NAME-calls.wasm (target <target>_calls), from which
# the functions Asyncify instruments are listed.
# ASYNC_IMPORTS names the page's functions that put the program aside (Asyncify) while the
# browser runs; JS_LIBRARY and PRE_JS are the page's side of the program.
function(labs_add_web_program target)
    cmake_parse_arguments(PARSE_ARGV 1 web "" "NAME;JS_LIBRARY"
                          "SOURCES;LIBRARIES;ASYNC_IMPORTS;PRE_JS;LINK_OPTIONS")
    # The smallest allocator serves the few small blocks these programs keep, and every
    # browser decodes text itself. The glue keeps only what the pages use: 64-bit integers
    # as BigInt (no wrappers to split them), no errno or longjmp support, no eval, and of
    # the settings a page may hand in only the start-up callback of the check's worker.
    set(options -sDISABLE_EXCEPTION_CATCHING=0 -sENVIRONMENT=web -sFILESYSTEM=0
                -sMALLOC=emmalloc -sTEXTDECODER=2 -sWASM_BIGINT -sSUPPORT_ERRNO=0
                -sSUPPORT_LONGJMP=0 -sDYNAMIC_EXECUTION=0
                "-sINCOMING_MODULE_JS_API=['onRuntimeInitialized']" ${web_LINK_OPTIONS})
    set(forms served single)
    if(web_ASYNC_IMPORTS)
        set(imports ${web_ASYNC_IMPORTS})
        list(TRANSFORM imports PREPEND "'")
        list(TRANSFORM imports APPEND "'")
        list(JOIN imports "," imports)
        list(APPEND options -sASYNCIFY "-sASYNCIFY_IMPORTS=[${imports}]"
             # Room for the deepest call chain while the program is put aside.
             -sASYNCIFY_STACK_SIZE=16384 -sINITIAL_MEMORY=2MB -sTOTAL_STACK=256KB)
        # Asyncify instruments only the functions that can be on the stack when an import
        # puts the program aside. They are listed from the program itself, linked once more
        # with its function names (form `calls`).
        list(PREPEND forms calls)
        set(calls_wasm ${CMAKE_CURRENT_BINARY_DIR}/${web_NAME}-calls.wasm)
        set(only ${CMAKE_CURRENT_BINARY_DIR}/${web_NAME}-asyncify-only.txt)
        add_custom_command(OUTPUT ${only}
            COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/tools/asyncify-list.mjs ${calls_wasm}
                    ${only} ${web_ASYNC_IMPORTS}
            DEPENDS ${target}_calls ${PROJECT_SOURCE_DIR}/web/tools/asyncify-list.mjs
            COMMENT "Functions of ${web_NAME} that Asyncify instruments")
        add_custom_target(${target}_asyncify_only DEPENDS ${only})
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

    foreach(form IN LISTS forms)
        add_executable(${target}_${form} ${web_SOURCES})
        target_compile_options(${target}_${form} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
        target_link_libraries(${target}_${form} PRIVATE ${web_LIBRARIES} labs::warnings)
        target_link_options(${target}_${form} PRIVATE ${options})
        set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS ${page_files})
        if(web_ASYNC_IMPORTS AND NOT form STREQUAL "calls")
            add_dependencies(${target}_${form} ${target}_asyncify_only)
            target_link_options(${target}_${form} PRIVATE -sASYNCIFY_ONLY=@${only})
            set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS ${only})
        endif()
    endforeach()
    if(web_ASYNC_IMPORTS)
        # The calls form is only read, never run: it is instrumented as little as links.
        target_link_options(${target}_calls PRIVATE --profiling-funcs -sASYNCIFY_IGNORE_INDIRECT)
        set_target_properties(${target}_calls PROPERTIES OUTPUT_NAME ${web_NAME}-calls SUFFIX .js)
    endif()
    set_target_properties(${target}_served PROPERTIES OUTPUT_NAME ${web_NAME} SUFFIX .js)
    set_target_properties(${target}_single PROPERTIES OUTPUT_NAME ${web_NAME}-single SUFFIX .js)
    target_link_options(${target}_single PRIVATE -sSINGLE_FILE=1)
    # Emscripten minifies only the spaces of the glue and the page's code in it.
    foreach(form IN ITEMS served single)
        add_custom_command(TARGET ${target}_${form} POST_BUILD
            COMMAND ${LABS_MINIFY} --program $<TARGET_FILE:${target}_${form}>
                    $<TARGET_FILE:${target}_${form}>)
        set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS
                     ${PROJECT_SOURCE_DIR}/web/tools/minify.mjs)
    endforeach()
endfunction()
