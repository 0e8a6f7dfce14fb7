@0102
/qb Feb 2 1990 14:10 ST 0:00 0W07 51N30
/zi "London Winter" "London"
