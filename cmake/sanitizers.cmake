# KORM_SANITIZE=ON builds everything with the address and undefined-behaviour sanitizers.
option(KORM_SANITIZE "Build with -fsanitize=address,undefined" OFF)
if(KORM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# KORM_FUZZ=ON (with clang) builds the libFuzzer targets.
option(KORM_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(KORM_FUZZ)
  # Coverage instrumentation for every library the fuzzers link, plus ASan/UBSan.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
