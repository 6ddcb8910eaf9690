# Files of src/members.
list(APPEND QUIRELLE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MemberImages.cpp
)
