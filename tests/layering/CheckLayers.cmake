# Fails when a source or header of a layer includes a header of a layer it does not
# depend on: every dependency points downwards, and the simulated engine sees only
# the foundation and the interfaces.
#
#   cmake -DVESK_ROOT=<repository> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT VESK_ROOT)
  message(FATAL_ERROR "VESK_ROOT is not set")
endif()

# Layer | folders and files it holds | include spellings that reach it | layers it may include.
set(VESK_LAYERS Foundation Interfaces CefLite Kernel Platform VideoComposition SDK Engine)

set(Foundation_PATHS src/Foundation)
set(Foundation_SPELLINGS Foundation/)
set(Foundation_USES "")

set(Interfaces_PATHS include/vesk/engine include/vesk/composition include/vesk/Variant.h include/vesk/AVVeskModule.h)
set(Interfaces_SPELLINGS vesk/engine/ vesk/composition/ vesk/Variant.h vesk/AVVeskModule.h)
set(Interfaces_USES "")

set(CefLite_PATHS src/CefLite)
set(CefLite_SPELLINGS include/)
set(CefLite_USES Foundation)

set(Kernel_PATHS src/VeskSDK/Kernel)
set(Kernel_SPELLINGS VeskSDK/Kernel/)
set(Kernel_USES Foundation CefLite Interfaces)

set(Platform_PATHS src/Platform)
set(Platform_SPELLINGS Platform/)
set(Platform_USES Foundation CefLite Interfaces)

set(VideoComposition_PATHS src/CEFWrapper/VideoComposition)
set(VideoComposition_SPELLINGS VideoComposition/)
set(VideoComposition_USES Kernel Platform Foundation CefLite Interfaces)

set(SDK_PATHS src/CEFWrapper/Vesk4CEFSDK include/vesk/Vesk4CEFSDK.h include/vesk/WebRtcRenderers.h)
set(SDK_SPELLINGS Vesk4CEFSDK/ vesk/Vesk4CEFSDK.h vesk/WebRtcRenderers.h)
set(SDK_USES VideoComposition Kernel Platform Foundation CefLite Interfaces)

set(Engine_PATHS engine)
set(Engine_SPELLINGS VeskEngineControl.h)
set(Engine_USES Foundation Interfaces)

# The layer an include spelling reaches; "" for a spelling of no layer (a neighbour in
# the same folder, a system header).
function(vesk_layer_of_spelling spelling out)
  foreach(layer IN LISTS VESK_LAYERS)
    foreach(prefix IN LISTS ${layer}_SPELLINGS)
      string(FIND "${spelling}" "${prefix}" at)
      if(at EQUAL 0)
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(violations "")
set(checked 0)
foreach(layer IN LISTS VESK_LAYERS)
  set(files "")
  foreach(path IN LISTS ${layer}_PATHS)
    if(IS_DIRECTORY ${VESK_ROOT}/${path})
      file(GLOB_RECURSE found ${VESK_ROOT}/${path}/*.h ${VESK_ROOT}/${path}/*.cpp)
      list(APPEND files ${found})
    elseif(EXISTS ${VESK_ROOT}/${path})
      list(APPEND files ${VESK_ROOT}/${path})
    endif()
  endforeach()
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" spelling "${line}")
      vesk_layer_of_spelling("${spelling}" reached)
      if(reached STREQUAL "" OR reached STREQUAL layer)
        continue()
      endif()
      list(FIND ${layer}_USES ${reached} allowed)
      if(allowed EQUAL -1)
        file(RELATIVE_PATH shown ${VESK_ROOT} ${file})
        list(APPEND violations "${shown} (${layer}) includes \"${spelling}\" (${reached})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${VESK_ROOT}")
endif()
if(violations)
  list(JOIN violations "\n  " shown)
  message(FATAL_ERROR "includes against the layering:\n  ${shown}")
endif()
message(STATUS "${checked} files follow the layering")
