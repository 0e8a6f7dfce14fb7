# Writes a Vantelorix table for the benchmark: daily rows from 1.1.2000 to
# 31.12.2009 (3653 rows) and 100 columns (or -v columns=N), each in force a
# few days now and then, like real transits.
#   LC_ALL=C awk [-v columns=N] -f make_table.awk > table.csv
BEGIN {
  if (columns == "") columns = 100
  split("Sun Moo Mer Ven Mar Jup Sat Ura Nep Plu", transiting)
  split("Con Opp Squ Sex Tri", aspects)
  split("Sun Moo Mer Ven Mar Jup Sat Ura Nep Plu Asc Mid", natal)
  printf "Date;"
  for (c = 0; c < columns; c++) {
    printf "\"t%s %s n%s\";", transiting[c % 10 + 1], aspects[int(c / 10) % 5 + 1], natal[int(c / 10) + 1 + (c % 2)]
    period[c] = 20 + (c * 37) % 700   # days between passes
    orb[c] = 2 + c % 9                # days in force either side
  }
  printf "\n"
  split("31 28 31 30 31 30 31 31 30 31 30 31", days_in)
  t = 0
  for (y = 2000; y <= 2009; y++) {
    for (m = 1; m <= 12; m++) {
      n = days_in[m] + (m == 2 && y % 4 == 0)
      for (d = 1; d <= n; d++) {
        line = d "." m "." y ";"
        for (c = 0; c < columns; c++) {
          off = (t + c * 13) % period[c] - period[c] / 2
          if (off < 0) off = -off
          p = off < orb[c] ? 10 * (orb[c] - off) / orb[c] : 0
          s = sprintf("%.2f;", p)
          sub(/\./, ",", s)
          line = line s
        }
        print line
        t++
      }
    }
  }
}
