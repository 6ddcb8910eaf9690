# Files of src/catalogue: the catalogue window here, the append and presets windows in
# entry_sources.cmake.
list(APPEND QUIRELLE_CORE_SOURCES
)
list(APPEND QUIRELLE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Navigatez.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/entry_sources.cmake)
