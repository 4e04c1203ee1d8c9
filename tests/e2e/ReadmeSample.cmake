# Plays the sample script that README.md prints under "## Test scripts", exactly as printed, so
# the documented example keeps working.
#   cmake -DREADME=README.md -DGAME=restaurant -DSEED=1 -DWORK=folder -P ReadmeSample.cmake
file(READ ${README} readme)
string(FIND "${readme}" "\n## Test scripts\n" section)
if(section EQUAL -1)
  message(FATAL_ERROR "${README} has no \"## Test scripts\" section")
endif()
string(SUBSTRING "${readme}" ${section} -1 readme)
string(FIND "${readme}" "\n```sh\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "the \"## Test scripts\" section of ${README} has no sample script")
endif()
math(EXPR start "${start} + 7")
string(SUBSTRING "${readme}" ${start} -1 readme)
string(FIND "${readme}" "\n```" end)
string(SUBSTRING "${readme}" 0 ${end} sample)

set(STEPS ${WORK}.script)
file(WRITE ${STEPS} "${sample}\n")
include(${CMAKE_CURRENT_LIST_DIR}/RunScript.cmake)
