# Files of src/db.
list(APPEND QUIRELLE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSourceRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DriverError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recordset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlDialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Statement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableDescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Transaction.cpp
)
# Statements go straight to unixODBC's driver manager.
find_library(ODBC_LIBRARY odbc REQUIRED)
list(APPEND QUIRELLE_CORE_LIBRARIES ${ODBC_LIBRARY})
