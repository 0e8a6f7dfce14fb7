@0102
/qb Mar 3 2010 21:15 ST 4:30 66W55 10N30
/zi "Caracas" "Caracas"
