# The build's list of the macros of the generated code's headers, made by the compiler that builds the library
# (the target's in a cross build), handed to qelgen: names the standard headers define as macros are rejected
# with the place, and nothing is written. Run with -DQELGEN=<generator> -DMACROS=<the build's list>
# -DWORK=<scratch directory>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# name, the schema's text, and the start of the message after "macro.schema:".
set(cases
  "EOF|schema FIX\nenumeration LEVEL: MIN, NOM, EOF, MAX\n|2: enumeration LEVEL: literal EOF is a macro"
  "NULL|schema FIX\nselect NULL: X T\n|2: select NULL: the name is a macro"
  "errno|schema FIX\nentity errno\n  supertypes: none\n  own: none\n  table: none\n|2: entity errno: the name is a macro"
  "EINVAL|schema FIX\nenumeration EINVAL: A, B\n|2: enumeration EINVAL: the name is a macro"
  "ERANGE|schema ERANGE\n|1: schema ERANGE: the name is a macro"
  "offsetof|schema FIX\nentity A\n  supertypes: none\n  own: offsetof S\n  table: offsetof\n|2: entity A: attribute offsetof: its data member offsetof is a macro"
  "INT8_C|schema FIX\nenumeration WIDTH: INT8_C\n|2: enumeration WIDTH: literal INT8_C is a macro")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 text)
  list(GET parts 2 expected)
  set(schema "${WORK}/macro.schema")
  file(WRITE "${schema}" "${text}")
  execute_process(COMMAND "${QELGEN}" --schema "${schema}" --out "${WORK}/out" --reserved-macros "${MACROS}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "macro.schema:${expected}" at)
  if(NOT rc EQUAL 1 OR at EQUAL -1)
    message(SEND_ERROR "${name}: exit status ${rc}, expected 1 and 'macro.schema:${expected}':\n${out}${err}")
  endif()
  if(EXISTS "${WORK}/out")
    message(SEND_ERROR "${name}: a rejected schema wrote ${WORK}/out")
  endif()
endforeach()

# The list is the build's to make: a missing one fails the run, and the option needs its value.
set(good "${WORK}/good.schema")
file(WRITE "${good}" "schema FIX\nenumeration E: X, Y\n")
function(expect_failure expected_rc expected)
  execute_process(COMMAND "${QELGEN}" --schema "${good}" --out "${WORK}/out" --reserved-macros ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "${expected}" at)
  if(NOT rc EQUAL expected_rc OR at EQUAL -1 OR EXISTS "${WORK}/out")
    message(SEND_ERROR "--reserved-macros ${ARGN}: exit status ${rc}, expected ${expected_rc} and '${expected}', "
                       "and nothing written:\n${err}")
  endif()
endfunction()
expect_failure(1 "${WORK}/none.txt: cannot open" "${WORK}/none.txt")
expect_failure(2 "option --reserved-macros needs a value")
