# qel_host as a user runs it: the exit status of each command line and what it prints (standard output and
# error together). Run with -DQEL_HOST=<program> and, for a cross build, -DEMULATOR=<the program that runs it>.
#   expect_run(EXIT <status> [ARGS <argument>...] [ROWS <number of type rows>] [MATCHES <regex>...])
function(expect_run)
  cmake_parse_arguments(PARSE_ARGV 0 run "" "EXIT;ROWS" "ARGS;MATCHES")
  list(JOIN run_ARGS " " shown)
  execute_process(COMMAND ${EMULATOR} "${QEL_HOST}" ${run_ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT rc EQUAL run_EXIT)
    message(SEND_ERROR "qel_host ${shown}: exit status ${rc}, expected ${run_EXIT}\n${out}")
  endif()
  foreach(regex IN LISTS run_MATCHES)
    if(NOT out MATCHES "${regex}")
      message(SEND_ERROR "qel_host ${shown}: the output lacks '${regex}':\n${out}")
    endif()
  endforeach()
  if(DEFINED run_ROWS)
    string(REGEX MATCHALL "\n  [0-9]+  [A-Z][A-Z0-9_]*" rows "${out}")
    list(LENGTH rows n)
    if(NOT n EQUAL run_ROWS)
      message(SEND_ERROR "qel_host ${shown}: ${n} type rows, expected ${run_ROWS}:\n${out}")
    endif()
  endif()
endfunction()

# The road: what loading registered, the resolved inverse, and a visit that reached both classes (the ITEM_CLASS
# through its own visit) and the CLASS_BSU through the admin.
expect_run(EXIT 0 MATCHES "registered 217 entity types with the runtime, type numbers [0-9]+ to [0-9]+\\."
                          "subclasses of #1: \\(#2,#3\\)"
                          "#2 CLASS: its superclass is #1, a CLASS_BSU with code 'AAA001'"
                          "#3 ITEM_CLASS: its superclass is #1, a CLASS_BSU with code 'AAA001'")
expect_run(EXIT 0 ARGS --types ROWS 217)
expect_run(EXIT 0 ARGS CLASS_BSU MATCHES "^CLASS_BSU \\(schema ISO13584_25_IEC61360_5_LIBRARY_IMPLICIT_SCHEMA\\)"
                                         "3 explicit and 5 inverse attributes"
                                         "attributes \\(8\\): code version defined_by definition referenced_by subclasses")
expect_run(EXIT 0 ARGS --help MATCHES "^usage: qel_host")
expect_run(EXIT 1 ARGS NO_SUCH_ENTITY MATCHES "no entity type NO_SUCH_ENTITY is registered")
expect_run(EXIT 2 ARGS --bogus MATCHES "unknown option --bogus" "usage: qel_host")
expect_run(EXIT 2 ARGS CLASS_BSU CLASS MATCHES "one argument at most" "usage: qel_host")
