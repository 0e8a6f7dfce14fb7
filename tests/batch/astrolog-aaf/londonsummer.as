@0102
/qb Aug 9 1991 6:05 DT 0:00 0W07 51N30
/zi "London Summer" "London"
