# Fails when a shared library exports a symbol its headers do not document. Each
# library's documented exports are regular expressions, one a line, in
# <library>.exports beside this script, matched against the demangled name (with
# "vtable for", "typeinfo for" and the like and ABI tags taken off). Weak instances of the C++
# library's own templates (std::, __gnu_cxx::) and type information of built-in function
# types, which every library that uses them exports, are let through.
#
#   cmake -DVESK_NM=nm -DVESK_LIBRARY=<path to libX.so> -DVESK_EXPORTS=<X.exports> -P CheckExports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${VESK_NM} -D --defined-only -C ${VESK_LIBRARY}
                RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${VESK_LIBRARY}: ${errors}")
endif()
file(STRINGS ${VESK_EXPORTS} documented REGEX "^[^#]")

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(undocumented "")
set(exported 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-f]+ ([A-Za-z]) (.+)$")
    continue()
  endif()
  set(kind ${CMAKE_MATCH_1})
  string(REGEX REPLACE "^(vtable for|VTT for|typeinfo name for|typeinfo for|construction vtable for|non-virtual thunk to|virtual thunk to) " "" name "${CMAKE_MATCH_2}")
  string(REPLACE "[abi:cxx11]" "" name "${name}")
  if(kind MATCHES "^[WVu]$" AND (name MATCHES "^([^ (]+ )?(std|__gnu_cxx)::" OR name MATCHES "^[a-z ]+ (\\(\\*\\))?\\(\\)$"))
    continue()  # a template instance of the C++ library, or the type of a built-in function
  endif()
  math(EXPR exported "${exported} + 1")
  set(known FALSE)
  foreach(pattern IN LISTS documented)
    if(name MATCHES "${pattern}")
      set(known TRUE)
      break()
    endif()
  endforeach()
  if(NOT known)
    list(APPEND undocumented "${kind} ${name}")
  endif()
endforeach()

if(exported EQUAL 0)
  message(FATAL_ERROR "${VESK_LIBRARY} exports nothing")
endif()
if(undocumented)
  list(JOIN undocumented "\n  " shown)
  message(FATAL_ERROR "${VESK_LIBRARY} exports symbols no header documents:\n  ${shown}")
endif()
message(STATUS "${VESK_LIBRARY}: ${exported} documented exports")
