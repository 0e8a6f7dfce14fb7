@0102
/qb Jul 20 1985 3:40 DT 3:30 52W43 47N34
/zi "St Johns" "St Johns"
