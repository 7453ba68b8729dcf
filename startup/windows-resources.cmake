# The executable's version record and icon, from hrumzik.rc.in. The script is
# configured on every platform so that its test can compile it anywhere; only a
# Windows build links it in, and builds a windowed program without a console.

# The record's version text is the major number and the minor in two digits: 1.0 is "1.00".
if(PROJECT_VERSION_MINOR LESS 10)
  set(HRUMZIK_VERSION_TEXT ${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR})
else()
  set(HRUMZIK_VERSION_TEXT ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
endif()
set(HRUMZIK_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/form1.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/hrumzik.rc.in ${CMAKE_CURRENT_BINARY_DIR}/hrumzik.rc @ONLY)

if(WIN32)
  target_sources(hrumzik PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/hrumzik.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/hrumzik.rc PROPERTIES OBJECT_DEPENDS ${HRUMZIK_ICON_FILE})
  set_target_properties(hrumzik PROPERTIES WIN32_EXECUTABLE ON)
endif()
