# What `cmake --install` lays out: both shared libraries, their public headers, a CMake package that gives
# programs the imported targets Stratova::StratovaCore64 and Stratova::Kavelcode64, and the files stratova.pc and
# kavelcode.pc for pkg-config. Every path in them is relative to the place it was installed to, so the whole tree may
# be moved or copied elsewhere.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Stratova)

foreach(library StratovaCore64 Kavelcode64)
    set_target_properties(${library} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                                EXPORT_NAME ${library})
    target_include_directories(${library} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    # The same names inside this build, so that examples/ reads alike in the tree and against an installed copy.
    add_library(Stratova::${library} ALIAS ${library})
endforeach()

install(TARGETS StratovaCore64 Kavelcode64 EXPORT StratovaTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/stratova include/kavelcode DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT StratovaTargets NAMESPACE Stratova:: DESTINATION ${package_dir})

configure_package_config_file(cmake/StratovaConfig.cmake.in ${PROJECT_BINARY_DIR}/StratovaConfig.cmake
    INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/StratovaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/StratovaConfig.cmake ${PROJECT_BINARY_DIR}/StratovaConfigVersion.cmake
    DESTINATION ${package_dir})

# pkg-config: stratova for the host library, which loads the compiler library beside it, and kavelcode for that.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_up /${pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" pc_up ${pc_up})
foreach(row "stratova;StratovaCore64;kavelcode;The host library, through which programs work with the controllers"
            "kavelcode;Kavelcode64;;The compiler library of the controllers' BASIC dialect")
    list(GET row 0 pc_name)
    list(GET row 1 pc_library)
    list(GET row 2 pc_requires)
    list(GET row 3 pc_description)
    configure_file(cmake/Library.pc.in ${PROJECT_BINARY_DIR}/${pc_name}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${pc_name}.pc DESTINATION ${pkgconfig_dir})
endforeach()
