# The redraw benchmark of the framework's views (included by bench/CMakeLists.txt).
add_executable(bench_redraw ${CMAKE_CURRENT_LIST_DIR}/bench_redraw.cpp)
target_link_libraries(bench_redraw PRIVATE korm_framework benchmark::benchmark korm_warnings)
