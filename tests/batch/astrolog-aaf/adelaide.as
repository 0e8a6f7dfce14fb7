@0102
/qb Jan 26 1995 17:50 DT -9:30 138E36 34S56
/zi "Adelaide Summer" "Adelaide"
