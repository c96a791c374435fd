# Fails unless DOCUMENT (README.md, or a file of docs/) shows EXAMPLE (a file
# of examples/) as it stands, so that the example the tests build is the one
# readers copy.
file(READ ${DOCUMENT} document)
file(READ ${EXAMPLE} example)
string(FIND "${document}" "```cpp\n${example}```" at)
if(at EQUAL -1)
  get_filename_component(name ${DOCUMENT} NAME)
  message(FATAL_ERROR "${name} does not show ${EXAMPLE} verbatim in a ```cpp block")
endif()
