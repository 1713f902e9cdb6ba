# Stand-in plug-in libraries for the tester's binding tests: one per version the tester must
# accept or refuse, and one without the optional registration of white's moves.
set(standin_source ${CMAKE_CURRENT_LIST_DIR}/StandInPlugin.cpp)
foreach(variant v0:0 v20011:20011 v20012:20012 nowhite:20012)
  string(REPLACE ":" ";" parts ${variant})
  list(GET parts 0 name)
  list(GET parts 1 version)
  add_library(standin_${name} MODULE ${standin_source})
  target_include_directories(standin_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(standin_${name} PRIVATE STANDIN_VERSION=${version}
    "ZANTHDLL_API=__attribute__((visibility(\"default\")))")
  set_target_properties(standin_${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
  if(name STREQUAL "nowhite")
    target_compile_definitions(standin_${name} PRIVATE STANDIN_WITHOUT_WHITE_MOVES)
  endif()
  add_dependencies(test_tester standin_${name})
  string(TOUPPER ${name} upper)
  target_compile_definitions(test_tester PRIVATE
    ZM_STANDIN_${upper}="$<TARGET_FILE:standin_${name}>")
endforeach()
