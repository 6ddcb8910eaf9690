# Files of src/db.
list(APPEND QUIRELLE_CORE_SOURCES
)
