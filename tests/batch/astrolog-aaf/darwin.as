@0102
/qb Jun 26 1995 9:00 ST -9:30 130E50 12S28
/zi "Darwin" "Darwin"
