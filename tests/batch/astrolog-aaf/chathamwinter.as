@0102
/qb Jul 1 2003 0:30 ST -12:45 176W33 43S57
/zi "Chatham Winter" "Waitangi"
