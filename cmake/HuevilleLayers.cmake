# One static library per folder of src/ (a layer, or a subsystem of the game), each linked to the
# libraries of the folders its row of the include table in docs/architecture.md names, and nothing
# else: the linker holds the code to the table as tests/architecture/includes does.
#
# A plain link of the game would not show every wrong call: a symbol of a higher library that the
# game uses anyway is already in the link when the lower library asks for it. So each library also
# gets a link check, a program made of the whole library and only the libraries of its row, in
# which any call outside the row is an undefined reference.

# hueville_link_check(library [allowed libraries...])
function(hueville_link_check library)
  set(check ${library}_link_check)
  add_executable(${check} ${CMAKE_SOURCE_DIR}/cmake/link_check_main.cpp)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>" ${ARGN})
  # Only the link matters: no debug information is written.
  target_link_options(${check} PRIVATE -s)
endfunction()

# hueville_folder_library(NAME FOLDER [DEPENDS libraries...]): every source under src/FOLDER.
function(hueville_folder_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "DEPENDS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  # The browser build's own sources (the browser/ folders) are not the desktop's.
  list(FILTER sources EXCLUDE REGEX ".*/browser/.*")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  hueville_warnings(${name})
  hueville_link_check(${name} ${ARG_DEPENDS})
endfunction()
