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

# One program in the forms the site takes, from the same sources: NAME.js beside NAME.wasm
# for a served site (target <target>_served), and NAME-single.js with the WebAssembly inside
# it for the page that opens from disk (target <target>_single).
# TAKES_BACK: the program can take an interrupted attempt back, which takes the record's
# reader and the replay. It is then built twice, with LABS_PAGE_TAKES_BACK 0 or 1: the served
# page fetches NAME.js (the fresh start) unless an attempt is kept, and NAME-resuming.js
# (target <target>_resuming) when one is; the single file is the one that takes back.
# A program with ASYNC_IMPORTS is linked once more for each of these (NAME-calls.wasm,
# NAME-fresh-calls.wasm, targets <target>_calls and <target>_fresh_calls), from which the
# functions Asyncify instruments are listed.
# ASYNC_IMPORTS names the page's functions that put the program aside (Asyncify) while the
# browser runs; JS_LIBRARY and PRE_JS are the page's side of the program.
function(labs_add_web_program target)
    cmake_parse_arguments(PARSE_ARGV 1 web "TAKES_BACK" "NAME;JS_LIBRARY"
                          "SOURCES;LIBRARIES;ASYNC_IMPORTS;PRE_JS;LINK_OPTIONS")
    # The smallest allocator serves the few small blocks these programs keep, and every
    # browser decodes text itself. The glue keeps only what the pages use: 64-bit integers
    # as BigInt (no wrappers to split them), no errno or longjmp support, no eval, and of
    # the settings a page may hand in only the start-up callback of the check's worker.
    set(options -sDISABLE_EXCEPTION_CATCHING=0 -sENVIRONMENT=web -sFILESYSTEM=0
                -sMALLOC=emmalloc -sTEXTDECODER=2 -sWASM_BIGINT -sSUPPORT_ERRNO=0
                -sSUPPORT_LONGJMP=0 -sDYNAMIC_EXECUTION=0
                "-sINCOMING_MODULE_JS_API=['onRuntimeInitialized']" ${web_LINK_OPTIONS})
    if(web_ASYNC_IMPORTS)
        set(imports ${web_ASYNC_IMPORTS})
        list(TRANSFORM imports PREPEND "'")
        list(TRANSFORM imports APPEND "'")
        list(JOIN imports "," imports)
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

    # Each variant: the forms built from it, its calls form and file prefix, and whether it
    # takes attempts back.
    if(web_TAKES_BACK)
        set(variants fresh resuming)
        set(fresh_forms served)
        set(fresh_prefix ${web_NAME}-fresh)
        set(fresh_takes_back 0)
        set(resuming_forms resuming single)
        set(resuming_prefix ${web_NAME})
        set(resuming_takes_back 1)
    else()
        set(variants whole)
        set(whole_forms served single)
        set(whole_prefix ${web_NAME})
    endif()
    foreach(variant IN LISTS variants)
        set(forms ${${variant}_forms})
        set(calls calls)
        if(variant STREQUAL "fresh")
            set(calls fresh_calls)
        endif()
        if(web_ASYNC_IMPORTS)
            # Asyncify instruments only the functions that can be on the stack when an import
            # puts the program aside. They are listed from the program itself, linked once
            # more with its function names.
            list(PREPEND forms ${calls})
            set(calls_wasm ${CMAKE_CURRENT_BINARY_DIR}/${${variant}_prefix}-calls.wasm)
            set(only ${CMAKE_CURRENT_BINARY_DIR}/${${variant}_prefix}-asyncify-only.txt)
            add_custom_command(OUTPUT ${only}
                COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/tools/asyncify-list.mjs
                        ${calls_wasm} ${only} ${web_ASYNC_IMPORTS}
                DEPENDS ${target}_${calls} ${PROJECT_SOURCE_DIR}/web/tools/asyncify-list.mjs
                COMMENT "Functions of ${web_NAME} (${variant}) that Asyncify instruments")
            add_custom_target(${target}_${variant}_asyncify_only DEPENDS ${only})
        endif()
        foreach(form IN LISTS forms)
            add_executable(${target}_${form} ${web_SOURCES})
            target_compile_options(${target}_${form} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
            if(web_TAKES_BACK)
                target_compile_definitions(${target}_${form} PRIVATE
                                           LABS_PAGE_TAKES_BACK=${${variant}_takes_back})
            endif()
            target_link_libraries(${target}_${form} PRIVATE ${web_LIBRARIES} labs::warnings)
            target_link_options(${target}_${form} PRIVATE ${options})
            set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS ${page_files})
            if(form STREQUAL calls)
                # Only read, never run: it is instrumented as little as links.
                target_link_options(${target}_${form} PRIVATE --profiling-funcs
                                    -sASYNCIFY_IGNORE_INDIRECT)
                set_target_properties(${target}_${form} PROPERTIES
                                      OUTPUT_NAME ${${variant}_prefix}-calls SUFFIX .js)
            elseif(web_ASYNC_IMPORTS)
                add_dependencies(${target}_${form} ${target}_${variant}_asyncify_only)
                target_link_options(${target}_${form} PRIVATE -sASYNCIFY_ONLY=@${only})
                set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS ${only})
            endif()
        endforeach()
    endforeach()
    set_target_properties(${target}_served PROPERTIES OUTPUT_NAME ${web_NAME} SUFFIX .js)
    set_target_properties(${target}_single PROPERTIES OUTPUT_NAME ${web_NAME}-single SUFFIX .js)
    target_link_options(${target}_single PRIVATE -sSINGLE_FILE=1)
    set(shipped served single)
    if(web_TAKES_BACK)
        set_target_properties(${target}_resuming PROPERTIES OUTPUT_NAME ${web_NAME}-resuming
                                                             SUFFIX .js)
        list(APPEND shipped resuming)
    endif()
    # Emscripten minifies only the spaces of the glue and the page's code in it.
    foreach(form IN LISTS shipped)
        add_custom_command(TARGET ${target}_${form} POST_BUILD
            COMMAND ${LABS_MINIFY} --program $<TARGET_FILE:${target}_${form}>
                    $<TARGET_FILE:${target}_${form}>)
        set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS
                     ${PROJECT_SOURCE_DIR}/web/tools/minify.mjs)
    endforeach()
endfunction()
