# Writes korvane-cli.1 from the program's own help: help2man reads
# `korvane-cli --help` and `--version`; the synopsis (one command a line),
# the description with the list of commands and the exit statuses are taken
# from that help here, and each command's --help goes in a section of its
# own.
#   cmake -DCLI=... -DHELP2MAN=... -DOUT=... -P manpage.cmake
set(include "${OUT}.h2m")
# The page is English, whatever the language of the machine building it.
set(ENV{KORVANE_LANG} en)

# Roff's own characters in a help text.
function(roff_escape var text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The block of `help` that follows the line `head` up to the next empty
# line, as a list of its lines, each folded line joined to the one it
# continues (continuations are indented deeper than the block's items).
function(help_block var help head)
  string(FIND "${help}" "${head}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "korvane-cli --help has no \"${head}\"")
  endif()
  string(LENGTH "${head}\n" skip)
  math(EXPR at "${at} + ${skip}")
  string(SUBSTRING "${help}" ${at} -1 rest)
  string(FIND "${rest}" "\n\n" end)
  if(end GREATER_EQUAL 0)
    string(SUBSTRING "${rest}" 0 ${end} rest)
  endif()
  string(REPLACE ";" "\\;" rest "${rest}")
  string(REPLACE "\n" ";" lines "${rest}")
  set(items "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^    +(.*)$" AND items)
      list(POP_BACK items last)
      list(APPEND items "${last} ${CMAKE_MATCH_1}")
    else()
      string(REGEX REPLACE "^ +" "" line "${line}")
      list(APPEND items "${line}")
    endif()
  endforeach()
  set(${var} "${items}" PARENT_SCOPE)
endfunction()

# Each "TERM  what it is" item of a block as a tagged paragraph.
function(append_terms items)
  foreach(line IN LISTS ${items})
    string(REGEX MATCH "^([^ ]+) +(.*)$" matched "${line}")
    set(term "${CMAKE_MATCH_1}")
    roff_escape(what "${CMAKE_MATCH_2}")
    file(APPEND ${include} ".TP\n.B ${term}\n${what}\n")
  endforeach()
endfunction()

execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed")
endif()

file(WRITE ${include} "[NAME]\nkorvane-cli \\- list, check, rename and renumber the designators of P-CAD boards\n")

help_block(usage "${help}" "Usage:")
# An option's name is never broken at a hyphen of its own.
file(APPEND ${include} "[SYNOPSIS]\n.nh\n.ad l\n")
foreach(line IN LISTS usage)
  string(REGEX MATCH "^korvane-cli ([^ ]+)(.*)$" matched "${line}")
  set(cmd "${CMAKE_MATCH_1}")
  set(args "${CMAKE_MATCH_2}")
  roff_escape(cmd "${cmd}")
  roff_escape(args "${args}")
  file(APPEND ${include} ".HP\n\\fBkorvane\\-cli ${cmd}\\fR${args}\n")
endforeach()

file(APPEND ${include} "[=DESCRIPTION]\n.hy\n.ad b\nThe command-line companion of the korvane window: the same core, for scripts and other programs.\n")
help_block(commands "${help}" "Commands:")
file(APPEND ${include} ".SS Commands\n")
append_terms(commands)

help_block(statuses "${help}" "Exit status:")
file(APPEND ${include} "[EXIT STATUS]\n")
append_terms(statuses)

foreach(cmd list check rename renumber)
  execute_process(COMMAND ${CLI} ${cmd} --help OUTPUT_VARIABLE text
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CLI} ${cmd} --help failed")
  endif()
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REGEX REPLACE "\n([ ]+)" "\n.br\n\\1" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n.PP\n" text "${text}")
  file(APPEND ${include} "[>COMMAND ${cmd}]\n.nf\n${text}\n.fi\n")
endforeach()
file(APPEND ${include} "[ENVIRONMENT]\n.TP\n.B KORVANE_LANG\nru, en or auto: the language korvane\\-cli speaks, over the locale.\n.TP\n.BR LC_ALL \", \" LC_MESSAGES \", \" LANG\nThe first that is set and not empty gives the user's language.\n")
file(APPEND ${include} "[SEE ALSO]\n.BR korvane (1)\n")
execute_process(COMMAND ${HELP2MAN} -N --no-discard-stderr
                        --include=${include} --output=${OUT} ${CLI}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed")
endif()
