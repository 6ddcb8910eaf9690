# Files of src/circulation.
