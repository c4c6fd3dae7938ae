set(generated ${CMAKE_BINARY_DIR}/generated)
include_directories(src tests ${generated})

file(CONFIGURE OUTPUT ${generated}/Empty.cpp CONTENT "")
add_library(precompiled OBJECT ${generated}/Empty.cpp)
target_precompile_headers(precompiled PRIVATE cmake/Precompiled.h)
add_library(precompiled-tests OBJECT EXCLUDE_FROM_ALL ${generated}/Empty.cpp)
target_precompile_headers(precompiled-tests PRIVATE cmake/Precompiled.h <gmock/gmock.h>)

# An object library of the sources below FOLDERS that no earlier module took. Object libraries are linked whole, so
# no ENGINE_REGISTER block is dropped for want of a caller.
function(kivo4_module name)
  cmake_parse_arguments(module "TESTS" "" "FOLDERS" ${ARGN})
  list(TRANSFORM module_FOLDERS APPEND "/*.cpp")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${module_FOLDERS})
  list(REMOVE_ITEM sources ${taken_sources} "")
  set(taken_sources ${taken_sources} ${sources} PARENT_SCOPE)

  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources} ${generated}/Empty.cpp)
  add_dependencies(${name} generated-sources)
  if(module_TESTS)
    target_precompile_headers(${name} REUSE_FROM precompiled-tests)
  else()
    target_precompile_headers(${name} REUSE_FROM precompiled)
  endif()
endfunction()

function(kivo4_program name)
  add_executable(${name} ${generated}/Empty.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  add_dependencies(${name} catalogue)
endfunction()
