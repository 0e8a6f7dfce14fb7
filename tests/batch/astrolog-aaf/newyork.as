@0102
/qb Jul 4 1976 10:00 DT 5:00 74W00 40N43
/zi "Sam" "New York"
