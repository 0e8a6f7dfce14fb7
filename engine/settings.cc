/*
 * Builds the Settings every run starts from. Each helper first fills a whole array with one value
 * and then overwrites the slots it names, so a slot it does not name keeps that fill.
 * installed_settings then sets the remaining flags, the default zone, the daylight-saving value
 * and the default place.
 */
#include "settings.h"

namespace transit_engine {
namespace {

// Listed as natal points: Sun to Pluto, North Node, Ascendant, Midheaven.
// As transiting bodies: Sun, Mercury to Pluto, North Node.
void set_restrictions(ObjectSettings* objects) {
  // Both sides start fully hidden, so only the slots set false below are listed.
  objects->natal_hidden.fill(true);
  objects->transit_hidden.fill(true);
  for (int i = object::kSun; i <= object::kPluto; ++i) {
    objects->natal_hidden[i] = false;
    // Within Sun to Pluto, only the Moon stays hidden as a transiting body.
    objects->transit_hidden[i] = i == object::kMoon;
  }
  for (int i : {object::kNorthNode, object::kAscendant, object::kMidheaven})
    objects->natal_hidden[i] = false;
  objects->transit_hidden[object::kNorthNode] = false;
}

void set_orbs(ObjectSettings* objects) {
  objects->max_orb.fill(360);
  for (int i : {object::kNorthNode, object::kSouthNode, object::kLilith,
                object::kEastPoint, 84})
    objects->max_orb[i] = 2;
  objects->orb_addition.fill(0);
  for (int i : {object::kEarth, object::kSun, object::kMoon})
    objects->orb_addition[i] = 1;
}

void set_weights(ObjectSettings* objects) {
  // Natal weights, Earth to the 12th cusp, then the Uranians, the dwarf
  // planets, and the first fixed star.
  const double kNatal[] = {30, 30, 25, 10, 10, 10, 10, 10, 8,  8,  8,  6,
                           5,  5,  5,  5,  5,  5,  4,  4,  4,  4,  20, 10,
                           10, 10, 10, 10, 10, 10, 10, 15, 10, 10, 4,  3,
                           3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
                           3,  3,  3,  3};
  const double kTransit[] = {10, 10, 4,  8,  9,  20, 30, 35, 40, 45, 50, 30,
                             15, 15, 15, 15, 30, 30, 1,  1,  1,  1,  1,  1,
                             1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  2,  50,
                             50, 50, 50, 50, 50, 50, 50, 15, 30, 50, 50, 50,
                             50, 50, 50, 50};
  objects->natal_weight.fill(0);
  objects->transit_weight.fill(0);
  // Both tables hold 52 values, so every slot from 52 up keeps weight 0 unless it is set after the
  // loop.
  for (size_t i = 0; i < sizeof kNatal / sizeof kNatal[0]; ++i) {
    objects->natal_weight[i] = kNatal[i];
    objects->transit_weight[i] = kTransit[i];
  }
  // Slot 84 lies past the tables, so its two weights are set on their own.
  objects->natal_weight[84] = 2;
  objects->transit_weight[84] = 60;
}

void set_aspects(AspectSettings* aspects) {
  aspects->count = 5;
  for (int i = 1; i <= kAspectKinds; ++i) {
    // With count 5, aspects 1 to 5 start shown and the rest hidden, which is the same rule -A
    // uses.
    aspects->hidden[i] = i > aspects->count;
    aspects->orb[i] = default_aspect_orb(i);
    aspects->weight[i] = default_aspect_weight(i);
  }
}

}  // namespace

Settings installed_settings() {
  Settings settings;
  set_restrictions(&settings.objects);
  set_orbs(&settings.objects);
  set_weights(&settings.objects);
  set_aspects(&settings.aspects);
  settings.smart_cusps = true;
  settings.true_nodes = false;
  settings.fortune_checks_night = true;
  settings.orb_word = OrbWord::kSide;
  settings.default_zone = 8;
  settings.default_dst = kDstAutodetect;
  settings.default_longitude = 122 + 19 / 60.0 + 59 / 3600.0;
  settings.default_latitude = 47 + 36 / 60.0 + 35 / 3600.0;
  return settings;
}

// The autodetect value 24 counts as 0 hours; any other value is used as it stands.
double effective_dst(double dst) { return dst == kDstAutodetect ? 0 : dst; }

}  // namespace transit_engine
