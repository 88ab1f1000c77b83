# Runs generate.py into the build folder and fails when what it writes differs
# from the committed resources/plugins/PresetShapes.r.
#   cmake -DPYTHON=... -DSOURCE_DIR=... -DBUILD_DIR=... -DOUTPUT=... -P CheckGenerated.cmake
execute_process(
  COMMAND ${PYTHON} ${SOURCE_DIR}/tools/preset-shapes/generate.py ${BUILD_DIR} ${OUTPUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "generate.py failed (${result})")
endif()
set(committed ${SOURCE_DIR}/resources/plugins/PresetShapes.r)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${committed} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${committed} is not what generate.py writes from tools/preset-shapes/data "
    "(compare ${OUTPUT}); regenerate it")
endif()
