# Coverage for libFuzzer in every library and program of the build; the fuzz programs add the fuzzer's
# own main when they link. Included by the top-level CMakeLists when HM_FUZZ is on (the fuzz preset).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "HM_FUZZ needs clang and its fuzzer runtime: configure with the fuzz preset")
endif()
# Clang 14 fails to assemble coroutine frames under the function-type check with coverage on.
# Warnings are the debug build's to enforce: clang's own extra ones do not stop this build.
target_compile_options(hm_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function -Wno-error)
