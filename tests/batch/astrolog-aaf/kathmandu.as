@0102
/qb Nov 11 2001 11:11 ST -5:45 85E19 27N43
/zi "Kathmandu" "Kathmandu"
