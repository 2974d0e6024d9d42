# qelgen as the build runs it: the exit status and message a user sees, and what is left in the output
# directory. Run with -DQELGEN=<generator> -DWORK=<scratch directory>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_run expected_rc expected_message)
  execute_process(COMMAND "${QELGEN}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(SEND_ERROR "qelgen ${ARGN}: exit status ${rc}, expected ${expected_rc}\n${out}${err}")
  endif()
  string(FIND "${err}" "${expected_message}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "qelgen ${ARGN}: the message lacks '${expected_message}':\n${err}")
  endif()
endfunction()

function(entity_block out name attribute)
  set(${out} "entity ${name}\n  supertypes: none\n  own: ${attribute} S\n  table: ${attribute}\n" PARENT_SCOPE)
endfunction()

set(good "${WORK}/good.schema")
entity_block(a A a)
file(WRITE "${good}" "schema FIX\n${a}")

# A trailing option without its value.
expect_run(2 "option --expect needs a value" --schema "${good}" --out "${WORK}/out" --expect)
expect_run(2 "option --out needs a value" --schema "${good}" --out)
if(EXISTS "${WORK}/out")
  message(SEND_ERROR "a usage error wrote ${WORK}/out")
endif()

# A directory where the schema file should be.
expect_run(1 "${WORK}: is a directory, not a schema file" --schema "${WORK}" --out "${WORK}/out")

# A schema the generator rejects writes nothing.
set(rejected "${WORK}/rejected.schema")
file(WRITE "${rejected}" "schema FIX\nentity int\n  supertypes: none\n  own: none\n  table: none\n")
expect_run(1 "rejected.schema:2: entity int: the name is a C++ keyword" --schema "${rejected}" --out "${WORK}/out")
if(EXISTS "${WORK}/out")
  message(SEND_ERROR "a rejected schema wrote ${WORK}/out")
endif()

# A file the file system refuses (its name is longer than any file system here allows) comes after A's in the
# output; A's files, changed by the same schema edit, must keep what the last good run wrote.
expect_run(0 "" --schema "${good}" --out "${WORK}/out")
file(READ "${WORK}/out/schema/entities/A.h" before)
string(REPEAT "Z" 300 long)
entity_block(a A b)
entity_block(z ${long} z)
set(unwritable "${WORK}/unwritable.schema")
file(WRITE "${unwritable}" "schema FIX\n${a}${z}")
expect_run(1 "cannot write" --schema "${unwritable}" --out "${WORK}/out")
file(READ "${WORK}/out/schema/entities/A.h" after)
if(NOT before STREQUAL after)
  message(SEND_ERROR "a failed run changed schema/entities/A.h")
endif()
file(GLOB_RECURSE left RELATIVE "${WORK}/out" LIST_DIRECTORIES true "${WORK}/out/*")
list(FILTER left INCLUDE REGEX "ZZZ|staging")
if(left)
  message(SEND_ERROR "a failed run left ${left}")
endif()
