# Files of src/dbcopy: copying a library between data sources (quirelle-dbcopy).
list(APPEND QUIRELLE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionStrings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemaScript.cpp
)
