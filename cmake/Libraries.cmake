find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)

# Makes the target `name` from pkg-config packages. Their include folders and definitions apply to every module,
# because all of them must be compiled alike to share the precompiled header.
function(kivo4_libraries name)
  pkg_check_modules(${name} REQUIRED ${ARGN})
  include_directories(SYSTEM ${${name}_INCLUDE_DIRS})
  add_compile_options(${${name}_CFLAGS_OTHER})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${${name}_LINK_LIBRARIES} Threads::Threads)
endfunction()

kivo4_libraries(core-libraries fmt libpcre2-8 libutf8proc zlib libcrypto)
# The network library is loaded at the first request, so only its headers are used here.
pkg_check_modules(curl REQUIRED libcurl)
include_directories(SYSTEM ${curl_INCLUDE_DIRS})
target_link_libraries(core-libraries INTERFACE ${CMAKE_DL_LIBS})
# The window is watched on its X display, through the same library that SDL loads.
kivo4_libraries(media-libraries sdl2 SDL2_image glesv2 freetype2 openal sndfile bullet x11)
kivo4_libraries(host-libraries sqlite3)
# The host serves with Boost.Beast, header-only; tests serve the web with this library too.
kivo4_libraries(server-libraries cpp-httplib)
