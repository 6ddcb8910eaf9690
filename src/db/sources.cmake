# Files of src/db.
list(APPEND QUIRELLE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSourceRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DriverError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recordset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlDialect.cpp
)
