# Files of src/members.
