# What `cmake --install` puts where:
#   lib/           the shared libraries (SONAME links included), the package config in
#                  lib/cmake/Vesk4CEFSDK and vesk4cefsdk.pc in lib/pkgconfig
#   include/vesk4cefsdk/   vesk/ (interfaces, SDK exports), include/ (the CEF API subset
#                  a host needs) and VeskEngineControl.h (the simulated engine's control)
#   share/vesk4cefsdk/     PryxVeskSDK.js and PryxVeskSDK.d.ts, for pages and other hosts
#   libexec/vesk4cefsdk/   vesk-host with the files it serves from beside itself (the
#                  script, its typings, bridge.js, the demo app); bin/vesk-host links to it
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VESK_INSTALL_HEADERDIR ${CMAKE_INSTALL_INCLUDEDIR}/vesk4cefsdk)
set(VESK_INSTALL_SCRIPTDIR ${CMAKE_INSTALL_DATADIR}/vesk4cefsdk)
set(VESK_INSTALL_HOSTDIR ${CMAKE_INSTALL_LIBEXECDIR}/vesk4cefsdk)
set(VESK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vesk4CEFSDK)

set(VESK_INSTALLED_LIBRARIES Vesk4CEFSDK VeskClient AVVeskModule cef_lite VeskFoundation)
foreach(library IN LISTS VESK_INSTALLED_LIBRARIES)
  set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
endforeach()
file(RELATIVE_PATH host_to_libraries /${VESK_INSTALL_HOSTDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(vesk-host PROPERTIES INSTALL_RPATH "$ORIGIN/${host_to_libraries}")

target_include_directories(vesk_interfaces INTERFACE $<INSTALL_INTERFACE:${VESK_INSTALL_HEADERDIR}>)
target_include_directories(cef_lite PUBLIC $<INSTALL_INTERFACE:${VESK_INSTALL_HEADERDIR}>)
target_include_directories(VeskClient PUBLIC $<INSTALL_INTERFACE:${VESK_INSTALL_HEADERDIR}>)

install(TARGETS ${VESK_INSTALLED_LIBRARIES} vesk_interfaces EXPORT Vesk4CEFSDKTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vesk DESTINATION ${VESK_INSTALL_HEADERDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/CefLite/include DESTINATION ${VESK_INSTALL_HEADERDIR})
install(FILES ${PROJECT_SOURCE_DIR}/engine/VeskClient/include/VeskEngineControl.h DESTINATION ${VESK_INSTALL_HEADERDIR})

install(FILES ${PROJECT_SOURCE_DIR}/js/PryxVeskSDK.js ${PROJECT_SOURCE_DIR}/js/PryxVeskSDK.d.ts
        DESTINATION ${VESK_INSTALL_SCRIPTDIR})
install(TARGETS vesk-host RUNTIME DESTINATION ${VESK_INSTALL_HOSTDIR})
install(FILES ${PROJECT_SOURCE_DIR}/js/PryxVeskSDK.js ${PROJECT_SOURCE_DIR}/js/PryxVeskSDK.d.ts
        ${PROJECT_SOURCE_DIR}/js/bridge.js DESTINATION ${VESK_INSTALL_HOSTDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/apps/meeting/ DESTINATION ${VESK_INSTALL_HOSTDIR}/meeting-app)
file(RELATIVE_PATH bin_to_host /${CMAKE_INSTALL_BINDIR} /${VESK_INSTALL_HOSTDIR}/vesk-host)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"${bin_to_host}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vesk-host\" SYMBOLIC)")

install(EXPORT Vesk4CEFSDKTargets NAMESPACE Vesk4CEFSDK:: DESTINATION ${VESK_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/Vesk4CEFSDKConfig.cmake.in
  ${CMAKE_BINARY_DIR}/Vesk4CEFSDKConfig.cmake
  INSTALL_DESTINATION ${VESK_INSTALL_CMAKEDIR}
  PATH_VARS VESK_INSTALL_SCRIPTDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/Vesk4CEFSDKConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/Vesk4CEFSDKConfig.cmake ${CMAKE_BINARY_DIR}/Vesk4CEFSDKConfigVersion.cmake
        DESTINATION ${VESK_INSTALL_CMAKEDIR})

# Relative to the .pc file, so that the tree works wherever it was installed.
file(RELATIVE_PATH VESK_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VESK_PC_TO_PREFIX "${VESK_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vesk4cefsdk.pc.in ${CMAKE_BINARY_DIR}/vesk4cefsdk.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vesk4cefsdk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
