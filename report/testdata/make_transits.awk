# Writes transits.csv, the browser test's table: five months of daily rows
# from 1.1.2024 for six transits, shaped like real ones: a quick Sun
# conjunction, a Mercury square that a retrograde loop crosses three times,
# a slow Mars trine already in force on the first day, a Jupiter sextile
# still in force on the last, a Saturn opposition never in force, and a
# Venus conjunction that is negative as it approaches.
#   LC_ALL=C awk -f make_transits.awk > transits.csv
function power(separation, orb) {
  separation = separation < 0 ? -separation : separation
  return separation < orb ? 10 * (orb - separation) / orb : 0
}
function cell(p) {
  s = sprintf("%.2f;", p)
  sub(/\./, ",", s)
  return s
}
BEGIN {
  split("31 29 31 30 31", length_of)
  printf "Date;\"tSun Con nMoo\";\"tMer Squ nAsc\";\"tMar Tri nSun\";"
  printf "\"tJup Sex nMid\";\"tSat Opp nVen\";\"tVen Con nMer\";\n"
  t = 0
  for (m = 1; m <= 5; m++) {
    for (d = 1; d <= length_of[m]; d++) {
      sun = power(t - 45, 6)
      # Mercury's longitude, with a retrograde loop from about day 84 to 112.
      mercury = 1.1 * t - 30 * sin((t - 20) / 12.5)
      mer = power(mercury - 117, 1.5)
      mar = power(0.6 * t + 2, 12)
      jup = power(0.25 * t - 36, 3)
      ven = power(1.2 * t - 70, 5)
      if (t > 48 && t < 54) ven = -0.5 * (54 - t)
      printf "%d.%d.2024;%s%s%s%s%s%s\n", d, m, cell(sun), cell(mer), cell(mar), cell(jup), cell(0), cell(ven)
      t++
    }
  }
}
