#include "engine_program.h"

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

// transit-engine writes these lines on standard error; the builtin engine of
// a batch keeps a failed run's lines as the words of the chart's failure.
TEST(EngineProgramTest, ResultMessagesInTheProgramsOrder) {
  EngineResult worked;
  EXPECT_EQ(result_messages(worked), "");

  EngineResult warned;
  warned.warnings = {"./astrolog.as: Unknown switch '-zz'", "second"};
  warned.ephemeris_message = "SwissEph file 'seas_18.se1' not found";
  EXPECT_EQ(result_messages(warned),
            "transit-engine: ./astrolog.as: Unknown switch '-zz'\n"
            "transit-engine: second\n"
            "SwissEph file 'seas_18.se1' not found\n");

  EngineResult refused;
  refused.warnings = {"w"};
  refused.exit_code = 1;
  refused.error = "Unknown switch '-YZZ'";
  EXPECT_EQ(result_messages(refused),
            "transit-engine: w\n"
            "transit-engine: Unknown switch '-YZZ'\n");
}

}  // namespace
}  // namespace transit_engine
