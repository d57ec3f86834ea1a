# Writes korvane-cli.1 from the program's own help: help2man reads
# `korvane-cli --help` and `--version`, and each command's --help goes in
# a section of its own.
#   cmake -DCLI=... -DHELP2MAN=... -DOUT=... -P manpage.cmake
set(include "${OUT}.h2m")
file(WRITE ${include} "[NAME]\nkorvane-cli \\- list, check, rename and renumber the designators of P-CAD boards\n")
file(APPEND ${include} "[DESCRIPTION]\nThe command-line companion of the korvane window: the same core, for scripts and other programs.\n")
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
file(APPEND ${include} "[SEE ALSO]\n.BR korvane (1)\n")
execute_process(COMMAND ${HELP2MAN} -N --no-discard-stderr
                        --include=${include} --output=${OUT} ${CLI}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed")
endif()
