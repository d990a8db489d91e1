# The kinds of target that the project is made of. Each takes the sources of one folder.

function(_stratova_sources_of folder result)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# stratova_layer(<name> <folder> <what it links>...): one folder of libs/ as a static library.
function(stratova_layer name folder)
    _stratova_sources_of(${folder} sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/libs ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# stratova_shared_library(<name> <layer with the exports> <linker version script>)
function(stratova_shared_library name api exports)
    set(exports ${CMAKE_CURRENT_SOURCE_DIR}/${exports})
    add_library(${name} SHARED $<TARGET_OBJECTS:${api}>)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
    target_link_libraries(${name} PRIVATE ${api})
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX LINK_DEPENDS ${exports} INSTALL_RPATH $ORIGIN)
endfunction()

# stratova_test_suite(<name> <folder> <what it links>...): one folder of tests/ as a GoogleTest program.
# Every test runs in a process and a sandbox of its own, and carries the suite's name as its label.
function(stratova_test_suite name folder)
    _stratova_sources_of(${folder} sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gmock_main)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/sandbox)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${name})
endfunction()

# stratova_benchmark(<name>_bench <source> <what it links>...): a program that scripts/bench runs.
function(stratova_benchmark name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN} bench_support)
endfunction()

# stratova_fuzzer(<name>_fuzz <source> <what it links>...): a libFuzzer target that scripts/fuzz runs.
function(stratova_fuzzer name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
