# Runs palvenor-config on every sample and on bad input; fails on a wrong outcome.
file(GLOB samples "${SAMPLES}/*.json")
foreach(sample IN LISTS samples)
  execute_process(COMMAND "${TOOL}" --mode global "${sample}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^{\n  \"log\": {" OR NOT out MATCHES "\"final\": \"proxy\"")
    message(FATAL_ERROR "${sample}: exit ${rc}\n${out}\n${err}")
  endif()
endforeach()

file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/unsupported.json" "{\"type\": \"WireGuard\"}")
execute_process(COMMAND "${TOOL}" "${CMAKE_CURRENT_BINARY_DIR}/unsupported.json"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err STREQUAL "Unsupported protocol type: wireguard\n")
  message(FATAL_ERROR "unsupported type: exit ${rc}, stdout '${out}', stderr '${err}'")
endif()

file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/not-json.json" "{\"type\": ")
execute_process(COMMAND "${TOOL}" "${CMAKE_CURRENT_BINARY_DIR}/not-json.json" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "not valid JSON")
  message(FATAL_ERROR "malformed input: exit ${rc}, stderr '${err}'")
endif()

execute_process(COMMAND "${TOOL}" --mode fast RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "bad mode: exit ${rc}, stderr '${err}'")
endif()
