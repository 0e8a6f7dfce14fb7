@0102
/qb Jun 1 1990 5:30 ST -5:30 77E13 28N37
/zi "Delhi" "New Delhi"
