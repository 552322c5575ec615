set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
# Option structs are filled by designated initialisers that leave the rest at their defaults.
add_compile_options(-Wno-missing-field-initializers)
# GCC 12 warns falsely of overlapping copies in std::string concatenation.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# The same seed and input must give the same run, so no fused multiply-adds.
add_compile_options(-ffp-contract=off)

set(KELM_SANITIZERS "" CACHE STRING "Comma-separated sanitizers to build with")
if(KELM_SANITIZERS)
  add_compile_options(-fsanitize=${KELM_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Instrumentation makes GCC's flow analysis see things that are not there.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${KELM_SANITIZERS})
endif()

find_program(KELM_CCACHE ccache)
if(KELM_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KELM_CCACHE})
endif()

find_program(KELM_MOLD mold)
if(KELM_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
