# Benchmarks of the physics puzzle (included from bench/CMakeLists.txt).
add_executable(bench_game GameBench.cpp)
target_link_libraries(bench_game PRIVATE game_core benchmark::benchmark)
set_target_properties(bench_game PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The first room drawn in a real window of a given size, scaled by the engine.
add_executable(bench_game_frame GameFrame.cpp)
target_link_libraries(bench_game_frame PRIVATE game_core SDL2::SDL2)
set_target_properties(bench_game_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
