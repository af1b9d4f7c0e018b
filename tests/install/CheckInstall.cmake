# Installs the build tree into a fresh folder, then builds and runs the tiny host against
# it twice: with find_package(Vesk4CEFSDK) and with pkg-config (vesk4cefsdk.pc).
#
#   cmake -DVESK_BUILD_DIR=... -DVESK_WORK_DIR=... -DVESK_CXX=... -DVESK_GENERATOR=Ninja
#         [-DVESK_SANITIZE=...] -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
set(tiny_source ${CMAKE_CURRENT_LIST_DIR}/tiny-host)
set(prefix ${VESK_WORK_DIR}/prefix)
set(flags "")
if(VESK_SANITIZE)
  set(flags "-fsanitize=${VESK_SANITIZE}")
endif()

function(vesk_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${VESK_WORK_DIR})
vesk_run("cmake --install" ${CMAKE_COMMAND} --install ${VESK_BUILD_DIR} --prefix ${prefix})
file(GLOB pkgconfig_dirs LIST_DIRECTORIES true ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
list(GET pkgconfig_dirs 0 pkgconfig_dir)
get_filename_component(libdir ${pkgconfig_dir} DIRECTORY)

# find_package
vesk_run("configuring the tiny host" ${CMAKE_COMMAND} -S ${tiny_source} -B ${VESK_WORK_DIR}/with-cmake
  -G ${VESK_GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${VESK_CXX} "-DCMAKE_CXX_FLAGS=${flags}")
vesk_run("building the tiny host" ${CMAKE_COMMAND} --build ${VESK_WORK_DIR}/with-cmake)
vesk_run("the tiny host (find_package)" ${VESK_WORK_DIR}/with-cmake/tiny-host)
message(STATUS "find_package: ${output}")

# pkg-config
set(pkg_env ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pkgconfig_dir})
vesk_run("pkg-config" ${pkg_env} pkg-config --cflags --libs vesk4cefsdk)
separate_arguments(pkg_flags UNIX_COMMAND "${output}")
vesk_run("pkg-config scriptdir" ${pkg_env} pkg-config --variable=scriptdir vesk4cefsdk)
string(STRIP "${output}" scriptdir)
set(with_pc ${VESK_WORK_DIR}/with-pkg-config)
file(MAKE_DIRECTORY ${with_pc})
file(COPY ${scriptdir}/PryxVeskSDK.js DESTINATION ${with_pc})
separate_arguments(sanitize_flags UNIX_COMMAND "${flags}")
vesk_run("compiling the tiny host" ${VESK_CXX} -std=c++17 ${sanitize_flags} ${tiny_source}/main.cpp ${pkg_flags}
  -o ${with_pc}/tiny-host)
vesk_run("the tiny host (pkg-config)" ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${with_pc}/tiny-host)
message(STATUS "pkg-config: ${output}")
