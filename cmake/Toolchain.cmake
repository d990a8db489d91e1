# Language levels, warnings and tools that hold for every target.

set(CMAKE_C_STANDARD 99)
set(CMAKE_CXX_STANDARD 20)
foreach(language C CXX)
    set(CMAKE_${language}_STANDARD_REQUIRED ON)
    set(CMAKE_${language}_EXTENSIONS OFF)
    set(CMAKE_${language}_VISIBILITY_PRESET hidden)
endforeach()
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers -Werror)
# Values reach machines and files bit for bit, so a multiplication and an addition are never fused.
add_compile_options(-ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports overlaps that do not exist inside std::string's operator+ (GCC bug 105329).
    add_compile_options(-Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The instruction and keyword tables are std::arrays of several hundred rows built in one expression.
    add_compile_options(-fbracket-depth=1024)
endif()

if(STRATOVA_SANITIZERS)
    # Each library has its own hidden copy of CStdioMemFile, which the vptr check takes for two classes.
    add_compile_options(-fsanitize=${STRATOVA_SANITIZERS} -fno-sanitize=vptr -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${STRATOVA_SANITIZERS})
endif()

# Both only save time, and the build works without them.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD AND STRATOVA_SANITIZERS)
    add_link_options(-fuse-ld=mold)
endif()
