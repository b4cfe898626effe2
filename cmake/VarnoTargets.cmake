# Each folder of src/ is one static library, varno_<name>, made of the
# .cpp files it holds; new files join without editing any CMakeLists.
#
# A library sees only its own folder and those of the libraries it names
# (and theirs in turn): each gets an include directory of its own in the
# build tree that holds a link to its folder alone, so an include that
# points the wrong way does not build. A folder that is not there yet
# declares no library, and naming it as a dependency is skipped, so a new
# folder's line can stand in CMakeLists.txt before its first file.
function(varno_library name folder)
  set(target varno_${name})
  set(source ${CMAKE_SOURCE_DIR}/${folder})
  if(NOT IS_DIRECTORY ${source})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${source}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${source}/*.h)
  if(NOT sources AND NOT headers)
    return()
  endif()

  # src/platform/ui is reached as "platform/ui/...".
  string(REGEX REPLACE "^src/" "" visible ${folder})
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  get_filename_component(parent ${view}/${visible} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source} ${view}/${visible} SYMBOLIC)

  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${view})
  foreach(dep IN LISTS ARGN)
    if(TARGET varno_${dep})
      target_link_libraries(${target} ${scope} varno_${dep})
    elseif(dep MATCHES "::")
      target_link_libraries(${target} ${scope} ${dep})
    endif()
  endforeach()
endfunction()

# Each folder of tests/ (mirroring src/) is one GoogleTest program,
# test_<path>, linked against its own folder's library and what that
# library uses, never more; extra libraries a folder's tests need follow
# the folder.
function(varno_test_folder folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" library "varno_${folder}")
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${library} ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VARNO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VARNO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()

# A build that must fail: probe.cpp includes header from library's
# sources; the test passes only when the compiler cannot find the header.
function(varno_wrong_way_include library header)
  string(MAKE_C_IDENTIFIER "${library}_${header}" id)
  set(target wrong_way_${id})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/layers/probe.cpp)
  target_link_libraries(${target} PRIVATE varno_${library})
  target_compile_definitions(${target} PRIVATE PROBE_HEADER="${header}")
  add_test(NAME Layers.WrongWayInclude.${library}.${header}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  string(REPLACE "." "\\." pattern ${header})
  set_tests_properties(Layers.WrongWayInclude.${library}.${header} PROPERTIES
    PASS_REGULAR_EXPRESSION "${pattern}('? file not found|: No such file)"
    RUN_SERIAL TRUE TIMEOUT 120 LABELS layers)
endfunction()
