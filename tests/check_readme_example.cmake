# Fails unless README.md shows examples/readme_example.cpp as it stands, so the
# example that the tests build is the one readers copy.
file(READ ${README} readme)
file(READ ${EXAMPLE} example)
string(FIND "${readme}" "```cpp\n${example}```" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not show ${EXAMPLE} verbatim in a ```cpp block")
endif()
