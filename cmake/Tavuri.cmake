# Shared build settings for every target of the project.

set(TAVURI_STRICT_DEFINES
    # Q_SIGNALS, Q_SLOTS and Q_EMIT, never the bare words: GLib's headers (libsecret's) name a
    # field "signals".
    QT_NO_KEYWORDS
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER)

function(tavuri_target_flags target)
    target_compile_definitions(${target} PRIVATE ${TAVURI_STRICT_DEFINES})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    # Every target is built for threads, as the libraries that bring -pthread (libsecret) are:
    # one precompiled header then fits them all.
    target_compile_options(${target} PRIVATE -pthread)
    if(TAVURI_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# One precompiled header (cmake/precompiled.h) for every target of the project, made once by the
# target tavuri_pch with the flags every target shares. g++ only: clang refuses a precompiled
# header made with other macros on its command line, and the fuzz and sanitizer builds are clang.
# g++ checks that the header still fits each file (-Winvalid-pch, an error with warnings as errors).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TAVURI_FUZZ)
    set(TAVURI_PCH_DEFAULT ON)
else()
    set(TAVURI_PCH_DEFAULT OFF)
endif()
option(TAVURI_PCH "Precompile the headers every file includes, once for all targets (g++)" ${TAVURI_PCH_DEFAULT})
if(TAVURI_PCH)
    add_library(tavuri_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
    target_link_libraries(tavuri_pch PRIVATE Qt6::Core QCoro6::Core)
    target_precompile_headers(tavuri_pch PRIVATE "${CMAKE_CURRENT_LIST_DIR}/precompiled.h")
    tavuri_target_flags(tavuri_pch)
endif()

# The flags of the project, and its precompiled header for a target that builds on Qt (one that
# links Qt, QCoro or a library of the project before this is called).
function(tavuri_target_defaults target)
    tavuri_target_flags(${target})
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(TAVURI_PCH AND libraries MATCHES "(^|;)(Qt6::|QCoro6::|Tavuri::)")
        target_precompile_headers(${target} REUSE_FROM tavuri_pch)
    endif()
endfunction()

# tavuri_add_library(NAME SOURCES ... LIBS ...): a static library Tavuri::NAME whose folder is its include root.
function(tavuri_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(tavuri_${name} STATIC ${ARG_SOURCES})
    add_library(Tavuri::${name} ALIAS tavuri_${name})
    target_include_directories(tavuri_${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/..")
    target_link_libraries(tavuri_${name} PUBLIC ${ARG_LIBS})
    tavuri_target_defaults(tavuri_${name})
endfunction()

# tavuri_add_test(NAME SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s]): a QtTest executable registered with CTest.
function(tavuri_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/tests/support/english.cpp")
    target_link_libraries(${name} PRIVATE Qt6::Test Tavuri::testsupport ${ARG_LIBS})
    tavuri_target_defaults(${name})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "LANGUAGE=;LC_ALL=;LC_MESSAGES=C.UTF-8;TAVURI_SOURCE_DIR=${PROJECT_SOURCE_DIR};TAVURI_BUILD_DIR=${CMAKE_BINARY_DIR};TAVURI_BIN_DIR=${TAVURI_BIN_DIR};QT_QPA_PLATFORM=offscreen")
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# tavuri_add_tool(NAME SOURCES ... LIBS ...): an executable placed in the build's bin folder.
function(tavuri_add_tool name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TAVURI_BIN_DIR}")
    tavuri_target_defaults(${name})
endfunction()

# tavuri_install_program(TARGET): installs one of the two programs. On Linux the program goes to
# TAVURI_INSTALL_PROGRAMS and bin/ holds a relative link to it, so that the prefix can move; on
# macOS the program travels inside the bundle, which is installed whole.
function(tavuri_install_program target)
    if(APPLE)
        return()
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION "${TAVURI_INSTALL_PROGRAMS}" COMPONENT program)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    # The link is made here, dangling, and installed as the link it is.
    file(RELATIVE_PATH target_path "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${TAVURI_INSTALL_PROGRAMS}/${name}")
    set(link "${CMAKE_BINARY_DIR}/install-links/${name}")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-links")
    file(CREATE_LINK "${target_path}" "${link}" SYMBOLIC)
    install(FILES "${link}" DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT program)
endfunction()
