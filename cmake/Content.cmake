# Programs find their content, and tests their fixtures, beside the executable.
foreach(folder content tests)
  file(RELATIVE_PATH target ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/${folder})
  file(CREATE_LINK ${target} ${CMAKE_BINARY_DIR}/${folder} SYMBOLIC)
endforeach()

# Sources that are made from content. Every module waits for them.
set(generate_loc_ids ${CMAKE_SOURCE_DIR}/tools/generate_loc_ids.py)
set(string_table ${CMAKE_SOURCE_DIR}/content/strings/Loc_Strings.tsv)
add_custom_command(OUTPUT ${generated}/ui/localisation/LocIDs.h ${generated}/ui/localisation/MasterLocStrings.h
  COMMAND ${Python3_EXECUTABLE} ${generate_loc_ids} ${string_table} --output ${generated}/ui/localisation
  DEPENDS ${generate_loc_ids} ${string_table} COMMENT "Reading the string table" VERBATIM)
add_custom_target(generated-sources DEPENDS ${generated}/ui/localisation/LocIDs.h)

set(make_catalogue ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_catalogue.py)
add_custom_target(catalogue
  COMMAND ${make_catalogue} content catalogue.json
  COMMAND ${make_catalogue} tests/content test-catalogue.json
  COMMAND ${Python3_EXECUTABLE} ${generate_loc_ids} ${string_table} --check ${CMAKE_SOURCE_DIR}/src
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} COMMENT "Cataloguing content" VERBATIM)
