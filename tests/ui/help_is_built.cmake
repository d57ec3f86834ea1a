# help.chm beside the programs is a compiled help file (its signature ITSF),
# and the HTML pages the window falls back to are there too.
file(READ ${BIN}/help.chm head LIMIT 4 HEX)
if(NOT head STREQUAL "49545346")  # "ITSF"
  message(FATAL_ERROR "${BIN}/help.chm is not a compiled help file")
endif()
foreach(f index.html window.png question.png renumber.png help.css)
  if(NOT EXISTS ${BIN}/help/${f})
    message(FATAL_ERROR "${BIN}/help/${f} is missing")
  endif()
endforeach()
file(READ ${BIN}/help/index.html page)
if(NOT page MATCHES "question.png")
  message(FATAL_ERROR "index.html does not show the question")
endif()
message(STATUS "help.chm and its pages are built")
