# Copies the demo database's sources into OUTPUT with the notice's key
# paragraph (from "   Keys:" on) replaced by the page's own (KEYS): in the
# browser the keys are those the page offers.
# cmake -DSOURCES=data -DKEYS=web/notice_keys.txt -DOUTPUT=folder -P demo_sources.cmake
file(MAKE_DIRECTORY "${OUTPUT}")
foreach(name catalogue.tsv logo.txt)
  configure_file("${SOURCES}/${name}" "${OUTPUT}/${name}" COPYONLY)
endforeach()
file(READ "${SOURCES}/notice.txt" notice)
string(FIND "${notice}" "\n   Keys:" at)
if(at LESS 0)
  message(FATAL_ERROR "${SOURCES}/notice.txt has no key paragraph (\"   Keys:\")")
endif()
math(EXPR at "${at} + 1")
string(SUBSTRING "${notice}" 0 ${at} notice)
file(READ "${KEYS}" keys)
file(WRITE "${OUTPUT}/notice.txt" "${notice}${keys}")
