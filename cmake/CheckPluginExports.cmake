# cmake -DNM=nm -DLIBRARY=path/NAME.so -P CheckPluginExports.cmake
# Fails unless `main` is the only symbol the shared object defines for others.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
  # "address type name"; absolute version-node entries (type A) are not symbols of the code.
  if(line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) ([^ ]+)$" AND NOT CMAKE_MATCH_1 STREQUAL "A")
    list(APPEND exported "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT exported STREQUAL "main")
  message(FATAL_ERROR "${LIBRARY} exports [${exported}], expected only [main]")
endif()
message(STATUS "${LIBRARY} exports only main")
