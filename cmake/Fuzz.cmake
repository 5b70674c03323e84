# Sanitizer settings for the fuzz build (-DTAVURI_FUZZ=ON): every library the fuzz targets link
# is built with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, and any
# undefined behaviour stops the run as a finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVURI_FUZZ needs clang (CC=clang-16 CXX=clang++-16); this is ${CMAKE_CXX_COMPILER_ID}")
endif()
set(TAVURI_SANITIZERS address,undefined)
add_compile_options(-fsanitize=${TAVURI_SANITIZERS},fuzzer-no-link -fno-sanitize-recover=all
    -fno-omit-frame-pointer -gline-tables-only)
add_link_options(-fsanitize=${TAVURI_SANITIZERS})
# C++20 has coroutines in clang 16; QCoro's macro still adds the deprecated TS flag, which
# would print a warning for every file.
string(REPLACE "-fcoroutines-ts" "" CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS}")
