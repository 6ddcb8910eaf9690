# Files of src/app: the application's own objects (the owner of every window, start-up). The two
# main.cpp files are the executables' sources, not listed here.
list(APPEND QUIRELLE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Desk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductionServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Startup.cpp
)
