@0102
/qb Dec 24 2005 23:45 DT -12:45 176W33 43S57
/zi "Chatham Summer" "Waitangi"
