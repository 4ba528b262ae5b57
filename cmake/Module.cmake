# morrowdeep_module(NAME DIR DEPS...): a static library made of every source under src/DIR.
# Sources are globbed so that adding a file needs no edit here. Each module sees only its own
# folder and those of the modules it links, so an include against the layering does not compile.
function(morrowdeep_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_BINARY_DIR}/empty.cpp)
    file(TOUCH ${sources})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARGN})
  if(NOT name STREQUAL "md_base")
    target_precompile_headers(${name} REUSE_FROM md_base)
  endif()
endfunction()

# morrowdeep_link_whole(TARGET LIBS...): links the libraries whole, so that every component type
# in them registers itself even when only content names it.
function(morrowdeep_link_whole target)
  set(files)
  foreach(library ${ARGN})
    list(APPEND files $<TARGET_FILE:${library}>)
  endforeach()
  list(JOIN files "," joined)
  target_link_options(${target} PRIVATE "LINKER:--whole-archive,${joined},--no-whole-archive")
endfunction()

# morrowdeep_tests(NAME DIR DEPS...): one GoogleTest binary for every test under tests/DIR.
function(morrowdeep_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  morrowdeep_test_program(${name} ${ARGN} md_testmain GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM md_base)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# morrowdeep_test_program(TARGET DEPS...): what every program built from tests/ shares: the
# tests' include root, where the content and the baked content are, and DEPS, of which the
# game's, the engine's and the server's libraries are linked whole.
function(morrowdeep_test_program target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_compile_definitions(${target} PRIVATE MORROWDEEP_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content"
    MORROWDEEP_BAKED_CONTENT="${CMAKE_BINARY_DIR}/content")
  set(whole)
  foreach(library md_game md_engine md_server)
    if(library IN_LIST ARGN OR (library STREQUAL "md_engine" AND "md_game" IN_LIST ARGN))
      list(APPEND whole ${library})
    endif()
  endforeach()
  if(whole)
    morrowdeep_link_whole(${target} ${whole})
  endif()
endfunction()
