@0102
/qb Jan 15 1980 8:20am ST -1:00 16E22 48N12
/zi "Vienna Winter" "Wien"
