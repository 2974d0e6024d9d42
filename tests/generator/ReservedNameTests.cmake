# The names the build reserves, handed to qelgen as the build hands them: the macros of the generated code's
# compilation in the library's dialect and in the GNU dialect hosts compile in, and the project headers the
# generated code includes. Each is rejected with the place, and nothing is written. Run with -DQELGEN=<generator>
# -DMACROS=<the library's macro list> -DHOST_MACROS=<the GNU dialect's> -DHEADERS=<the header list>
# -DWORK=<scratch directory>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(reserved --reserved-macros "${MACROS}" --reserved-macros "${HOST_MACROS}" --reserved-headers "${HEADERS}")
set(schema_line "schema ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA\n")

# A macro the GNU dialect defines and the library's does not (linux, unix, WIN32, ...): hosts see it.
file(STRINGS "${MACROS}" strict REGEX "^#define [A-Za-z][A-Za-z0-9_]* ")
file(STRINGS "${HOST_MACROS}" gnu REGEX "^#define [A-Za-z][A-Za-z0-9_]* ")
set(dialect_macro "")
foreach(line IN LISTS gnu)
  string(REGEX REPLACE "^#define ([A-Za-z0-9_]+) .*" "\\1" name "${line}")
  list(FIND strict "${line}" at)
  if(at EQUAL -1 AND NOT name MATCHES "^_")
    set(dialect_macro "${name}")
    break()
  endif()
endforeach()

# name, the schema's text after its schema line, and the start of the message after "reserved.schema:".
set(cases
  # <cstddef>, which the generated code includes, defines both by the standard.
  "NULL|select NULL: X T\n|2: select NULL: the name is a macro"
  "offsetof|entity A\n  supertypes: none\n  own: offsetof S\n  table: offsetof\n|2: entity A: attribute offsetof: its data member offsetof is a macro"
  # The build defines these on the library's compile line.
  "NDEBUG|enumeration LEVEL: MIN, NDEBUG\n|2: enumeration LEVEL: literal NDEBUG is a macro"
  "QelPLIB_EXPORTS|entity QelPLIB_EXPORTS\n  supertypes: none\n  own: none\n  table: none\n|2: entity QelPLIB_EXPORTS: the name is a macro"
  # Declared in a runtime header and named nowhere in the generator: the headers are read.
  "GetEntityName|entity GetEntityName\n  supertypes: none\n  own: none\n  table: none\n|2: entity GetEntityName: the name is declared in QelRuntime.h")
if(dialect_macro)
  list(APPEND cases "${dialect_macro}|enumeration ${dialect_macro}: A, B\n|2: enumeration ${dialect_macro}: the name is a macro")
else()
  message(STATUS "the GNU dialect defines no macro here that the library's dialect lacks")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 text)
  list(GET parts 2 expected)
  set(schema "${WORK}/reserved.schema")
  file(WRITE "${schema}" "${schema_line}${text}")
  execute_process(COMMAND "${QELGEN}" --schema "${schema}" --out "${WORK}/out" ${reserved}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "reserved.schema:${expected}" at)
  if(NOT rc EQUAL 1 OR at EQUAL -1)
    message(SEND_ERROR "${name}: exit status ${rc}, expected 1 and 'reserved.schema:${expected}':\n${out}${err}")
  endif()
  if(EXISTS "${WORK}/out")
    message(SEND_ERROR "${name}: a rejected schema wrote ${WORK}/out")
  endif()
endforeach()

# The factory and the utility are written for one schema: a schema line naming another is rejected with its line.
set(other "${WORK}/other.schema")
file(WRITE "${other}" "schema OTHER\nenumeration E: X, Y\n")
execute_process(COMMAND "${QELGEN}" --schema "${other}" --out "${WORK}/out" ${reserved}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
string(FIND "${err}" "other.schema:1: schema OTHER:" at)
string(FIND "${err}" "ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA" named)
if(NOT rc EQUAL 1 OR at EQUAL -1 OR named EQUAL -1 OR EXISTS "${WORK}/out")
  message(SEND_ERROR "schema OTHER: exit status ${rc}, expected 1, its line and the library's schema named, "
                     "and nothing written:\n${err}")
endif()

# The lists are the build's to make: a missing one fails the run, and each option needs its value.
set(good "${WORK}/good.schema")
file(WRITE "${good}" "${schema_line}enumeration E: X, Y\n")
function(expect_failure expected_rc expected)
  execute_process(COMMAND "${QELGEN}" --schema "${good}" --out "${WORK}/out" ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "${expected}" at)
  if(NOT rc EQUAL expected_rc OR at EQUAL -1 OR EXISTS "${WORK}/out")
    message(SEND_ERROR "${ARGN}: exit status ${rc}, expected ${expected_rc} and '${expected}', "
                       "and nothing written:\n${err}")
  endif()
endfunction()
expect_failure(1 "${WORK}/none.txt: cannot open" --reserved-macros "${WORK}/none.txt")
expect_failure(1 "${WORK}/none.txt: cannot open" --reserved-headers "${WORK}/none.txt")
expect_failure(2 "option --reserved-macros needs a value" --reserved-macros)
expect_failure(2 "option --reserved-headers needs a value" --reserved-headers)
