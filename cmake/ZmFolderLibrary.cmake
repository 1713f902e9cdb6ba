# zm_folder_library(<folder> [GUI] [EXCLUDE <subfolder>] [DEPENDS <targets>...])
# Builds zm_<folder> from every .cpp below <folder>, except platform files of
# other systems (*_windows.cpp) and an excluded subfolder (built elsewhere). Dependencies that do not exist yet are skipped
# so that folders can fill up in any order.
function(zm_folder_library folder)
  cmake_parse_arguments(ARG "GUI" "EXCLUDE" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${folder}/${ARG_EXCLUDE}/")
  endif()
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  add_library(zm_${folder} STATIC ${sources})
  target_include_directories(zm_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zm_${folder} PUBLIC
    Boost::thread Boost::filesystem Boost::regex Boost::date_time Boost::system
    Threads::Threads)
  if(ARG_GUI)
    target_link_libraries(zm_${folder} PUBLIC ${ZM_WX_GUI_LIBRARIES})
  else()
    target_link_libraries(zm_${folder} PUBLIC ${ZM_WX_BASE_LIBRARIES})
  endif()
  foreach(dep ${ARG_DEPENDS})
    if(TARGET ${dep})
      target_link_libraries(zm_${folder} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()
