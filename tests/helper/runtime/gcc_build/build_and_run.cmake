# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DCXX=... -DGENERATOR=... -DSANITIZE=ON|OFF -P this file:
# configures the test's own build with the compiler CXX, builds it and runs it. Any step that
# fails fails the test.
foreach(step configure build run)
  if(step STREQUAL "configure")
    if(EXISTS ${BUILD_DIR}/CMakeCache.txt)
      continue()
    endif()
    set(command ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=${CXX} -DQUELLIX_SANITIZE=${SANITIZE})
  elseif(step STREQUAL "build")
    set(command ${CMAKE_COMMAND} --build ${BUILD_DIR})
  else()
    set(command ${BUILD_DIR}/tst_awaited_arguments)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${step} step failed: ${result}")
  endif()
endforeach()
