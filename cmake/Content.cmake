# Programs find their content, and tests their fixtures, beside the executable.
foreach(folder content tests)
  file(RELATIVE_PATH target ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/${folder})
  file(CREATE_LINK ${target} ${CMAKE_BINARY_DIR}/${folder} SYMBOLIC)
endforeach()

# Sources that are made from content. Every module waits for them.
add_custom_target(generated-sources)

set(make_catalogue ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_catalogue.py)
add_custom_target(catalogue
  COMMAND ${make_catalogue} content catalogue.json
  COMMAND ${make_catalogue} tests/content test-catalogue.json
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} COMMENT "Cataloguing content" VERBATIM)
