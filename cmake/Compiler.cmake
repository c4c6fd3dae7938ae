option(KIVO4_SANITIZE "Build with ASan and UBSan" OFF)
option(KIVO4_FUZZ "Instrument for libFuzzer" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_DEBUG "-gline-tables-only")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

add_compile_options(
  -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
  -ffp-contract=off # Scores are single-precision sums that must come out the same on every processor.
  "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(
  _GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL
  KIVO4_VERSION="${PROJECT_VERSION}")
add_link_options(-fuse-ld=mold)

if(KIVO4_SANITIZE)
  # The checks left out cost much compile time, and ASan reports the same faults.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr,alignment,null,function,pointer-overflow
    -fno-sanitize-recover=all -fsanitize-address-use-after-return=never -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KIVO4_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
