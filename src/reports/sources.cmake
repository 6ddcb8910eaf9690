# Files of src/reports.
