# Warning flags shared by every target of the project (an interface library).
add_library(korm_warnings INTERFACE)
target_compile_options(korm_warnings INTERFACE -Wall -Wextra -Wpedantic)
