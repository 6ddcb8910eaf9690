# Files of the append and presets windows.
list(APPEND QUIRELLE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EntryAppend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PresetFile.cpp
)
list(APPEND QUIRELLE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NewEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewEntry.ui
  ${CMAKE_CURRENT_LIST_DIR}/Presets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Presets.ui
)
