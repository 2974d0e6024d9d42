# The two shared libraries as they are handed on: their file names, and the installed tree with a CMake
# package (find_package(QelPLIB) gives QelPLIB::QelPLIB, which carries QelPLIB::QelBase along).
include(CMakePackageConfigHelpers)

foreach(_qel_library QelBase QelPLIB)
  # The public headers are C++17; hosts get the standard along with the library.
  target_compile_features(${_qel_library} PUBLIC cxx_std_17)
  # Linux: libQelPLIB.so -> libQelPLIB.so.1 (the SONAME) -> libQelPLIB.so.1.0.
  set_target_properties(${_qel_library} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  if(WIN32)
    # Windows hosts load QelPLIB.dll and QelBase.dll; the import libraries keep MinGW's libX.dll.a.
    set_target_properties(${_qel_library} PROPERTIES PREFIX "")
  endif()
endforeach()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # The installed libQelPLIB.so.1 looks for libQelBase.so.1 beside itself, so that a host loading it by its path
  # needs no LD_LIBRARY_PATH. The install run path only: the build tree keeps its own. QelBase needs none, and
  # one would cost it a padded (empty, so current-directory) run path in the build tree.
  set_target_properties(QelPLIB PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

set(_qel_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/QelPLIB)
# The headers are installed where each library is defined.
install(TARGETS QelBase QelPLIB EXPORT QelPLIBTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT QelPLIBTargets NAMESPACE QelPLIB:: DESTINATION ${_qel_package_dir})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QelPLIBConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/QelPLIBConfig.cmake INSTALL_DESTINATION ${_qel_package_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/QelPLIBConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/QelPLIBConfig.cmake ${CMAKE_BINARY_DIR}/package/QelPLIBConfigVersion.cmake
  DESTINATION ${_qel_package_dir})
