# qelgen as the build runs it: the exit status and message a user sees, and what is left in the output
# directory. Run with -DQELGEN=<generator> -DWORK=<scratch directory>.
cmake_minimum_required(VERSION 3.25)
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

# The output tree as a sorted list of "path/" for each directory and "path=<hash>" for each file.
function(snapshot out root)
  file(GLOB_RECURSE entries RELATIVE "${root}" LIST_DIRECTORIES true "${root}/*")
  list(SORT entries)
  set(tree "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${root}/${entry}")
      list(APPEND tree "${entry}/")
    else()
      file(SHA256 "${root}/${entry}" hash)
      list(APPEND tree "${entry}=${hash}")
    endif()
  endforeach()
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

# Going from A and B to A, B and C changes every file and adds C's. A non-empty directory where one of them
# belongs makes its rename fail; the run must then leave the tree exactly as it was, whether the failing file
# comes first, amid the others, last, or is new (C.h, placed just before, must go again). With no previous run
# the directories the failed run made must go too.
entity_block(b B b)
entity_block(c C c)
set(two "${WORK}/two.schema")
set(three "${WORK}/three.schema")
file(WRITE "${two}" "schema FIX\n${a}${b}")
file(WRITE "${three}" "schema FIX\n${a}${b}${c}")
set(out "${WORK}/blocked")
# previous run (two, or none for an empty output directory) | the file whose place is taken by a directory
foreach(case IN ITEMS "two|schema/entities/A.h" "two|schema/LoadTimeData.cpp" "two|schema/SchemaCatalogue.inc"
                      "two|schema/entities/C.cpp" "none|schema/SchemaCatalogue.inc")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 previous)
  list(GET case 1 blocked)
  file(REMOVE_RECURSE "${out}")
  if(previous STREQUAL "two")
    expect_run(0 "" --schema "${two}" --out "${out}")
  endif()
  file(REMOVE "${out}/${blocked}")
  file(WRITE "${out}/${blocked}/keep" "")
  snapshot(before "${out}")
  expect_run(1 "${blocked}: " --schema "${three}" --out "${out}")
  snapshot(after "${out}")
  if(NOT before STREQUAL after)
    string(REPLACE ";" "\n  " before "${before}")
    string(REPLACE ";" "\n  " after "${after}")
    message(SEND_ERROR "a run failing at ${blocked} (previous run: ${previous}) changed the output from\n"
                       "  ${before}\nto\n  ${after}")
  endif()
endforeach()

# The new files a killed run staged go at the next run, also when nothing has changed.
set(out "${WORK}/stale")
expect_run(0 "" --schema "${two}" --out "${out}")
foreach(schema IN ITEMS "${two}" "${three}")
  file(WRITE "${out}/.qelgen-staging/new/schema/entities/A.h" "stale")
  expect_run(0 "" --schema "${schema}" --out "${out}")
  if(EXISTS "${out}/.qelgen-staging")
    message(SEND_ERROR "a run with ${schema} left ${out}/.qelgen-staging")
  endif()
endforeach()

# Old files that a failed run could not move back stop the next run, which says where they are and leaves them.
file(WRITE "${out}/.qelgen-staging/old/schema/entities/A.h" "last good")
snapshot(before "${out}")
expect_run(1 "qelgen: ${out}/.qelgen-staging/old holds files of the last good run" --schema "${three}" --out "${out}")
snapshot(after "${out}")
if(NOT before STREQUAL after OR NOT EXISTS "${out}/.qelgen-staging/old/schema/entities/A.h")
  message(SEND_ERROR "a run over kept old files changed the output")
endif()
