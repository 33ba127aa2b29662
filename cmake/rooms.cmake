# The resource root that the bake assembles and the programs read.
# Another build's, for the fuzzers' folder, which bakes none of its own.
set(CRAGWANDER_BUNDLE ${CMAKE_BINARY_DIR}/bundle CACHE PATH "The resource root")

# cragwander_room(NAME [FOLDERS folder...] [USES target...] [HIDES target...] [APART header...])
#
# Makes the library of one room from every source in its folders (by default the current one).
# Its headers are included as "<folder name>/<file>", and only by targets that link it: each room
# gets an include directory that holds nothing but links to its own folders, so an include against
# the arrows does not compile. USES are passed on to the room's users, HIDES are not.
#
# APART names headers at the top of the room's folders that its users do not see through it: the room's
# include directory then links each entry of its folders but those, which only the room itself and the
# targets that link NAME_apart find.
function(cragwander_room name)
  cmake_parse_arguments(ROOM "" "" "FOLDERS;USES;HIDES;APART" ${ARGN})
  if(NOT ROOM_FOLDERS)
    set(ROOM_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()

  set(door ${CMAKE_BINARY_DIR}/include/${name})
  set(back_door ${CMAKE_BINARY_DIR}/include/${name}_apart)
  file(MAKE_DIRECTORY ${door})
  add_library(${name} STATIC)
  foreach(folder IN LISTS ROOM_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder)
    cmake_path(GET folder FILENAME leaf)
    if(ROOM_APART)
      door_apart(${folder} ${door}/${leaf} ${back_door}/${leaf} "${ROOM_APART}")
    else()
      file(CREATE_LINK ${folder} ${door}/${leaf} SYMBOLIC)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    target_sources(${name} PRIVATE ${sources})
  endforeach()
  target_include_directories(${name} PUBLIC ${door})
  target_link_libraries(${name} PUBLIC ${ROOM_USES} PRIVATE ${ROOM_HIDES})
  if(ROOM_APART)
    add_library(${name}_apart INTERFACE)
    target_include_directories(${name}_apart INTERFACE ${back_door})
    target_link_libraries(${name} PRIVATE ${name}_apart)
  endif()
endfunction()

# Links each entry of `folder` in the folder `door`, but the `apart` ones, which it links in `back_door`. The
# listing is read again whenever it changes, so a new header joins the door.
function(door_apart folder door back_door apart)
  # A door that was one link to the whole folder goes; removing a link leaves what it points to.
  if(IS_SYMLINK ${door})
    file(REMOVE ${door})
  endif()
  file(MAKE_DIRECTORY ${door} ${back_door})
  file(GLOB stale LIST_DIRECTORIES true ${door}/* ${back_door}/*)
  if(stale)
    file(REMOVE ${stale})
  endif()
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/*)
  foreach(entry IN LISTS entries)
    cmake_path(GET entry FILENAME file)
    if(file IN_LIST apart)
      file(CREATE_LINK ${entry} ${back_door}/${file} SYMBOLIC)
    else()
      file(CREATE_LINK ${entry} ${door}/${file} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# cragwander_tests(LABEL target...)
#
# Makes one test program from the sources in tests/LABEL/. `./test -L LABEL` runs it.
function(cragwander_tests label)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${label}/*.cpp)
  add_executable(${label}_tests ${sources})
  set_target_properties(${label}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${label}_tests PRIVATE -O0)
  target_link_libraries(${label}_tests PRIVATE support GTest::gmock_main ${ARGN})
  add_dependencies(${label}_tests bundle)
  if(CRAGWANDER_SANITIZE)
    target_sources(${label}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/keep_libraries.cpp)
  endif()
  gtest_discover_tests(${label}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${label} TIMEOUT 600)
endfunction()

# cragwander_program(NAME MAIN target...)
#
# Makes a program in bin/ that runs from the bundle.
function(cragwander_program name main)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${ARGN} CLI11::CLI11 fmt::fmt)
  target_compile_definitions(${name} PRIVATE CRAGWANDER_BUNDLE="${CRAGWANDER_BUNDLE}")
  add_dependencies(${name} bundle)
endfunction()
