# Writes the functions an archive defines (by llvm-nm), and the name
# patterns given (a CMake list), as a JSON list, the form Emscripten's
# -sASYNCIFY_REMOVE=@FILE reads.
# cmake -DNM=llvm-nm -DARCHIVE=lib.a [-DPATTERNS=a::*;b::*] -DOUTPUT=list.json
#       -P function_list.cmake
execute_process(COMMAND "${NM}" --defined-only "${ARCHIVE}" OUTPUT_VARIABLE symbols
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${ARCHIVE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [tT] ([A-Za-z_][A-Za-z0-9_]*)$")
    list(APPEND names "\"${CMAKE_MATCH_1}\"")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
if(NOT names)
  message(FATAL_ERROR "${ARCHIVE} defines no functions")
endif()
foreach(pattern IN LISTS PATTERNS)
  list(APPEND names "\"${pattern}\"")
endforeach()
list(JOIN names ",\n" body)
file(WRITE "${OUTPUT}.new" "[\n${body}\n]\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
