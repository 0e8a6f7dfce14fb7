# N random charts as a CSV chart list, the same for the same seed:
#   awk -v n=1000 -v seed=7 -f random_charts.awk
BEGIN {
  srand(seed);
  print "id;name;date;time;zone;dst;longitude;latitude";
  for (i = 1; i <= n; i++) {
    year = 1920 + int(rand() * 90);
    month = 1 + int(rand() * 12);
    day = 1 + int(rand() * 28);
    zone = int(rand() * 25) - 12;
    printf "c%05d;Chart %d;%04d-%02d-%02d;%02d:%02d;%+03d:00;%d;%.4f;%.4f\n", i, i, year, month,
           day, int(rand() * 24), int(rand() * 60), zone, int(rand() * 2),
           rand() * 360 - 180, rand() * 120 - 60;
  }
}
