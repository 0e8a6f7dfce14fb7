/*
 * Checks that manifests read back as written and that the group column appears only when asked. It
 * checks that shards merged in either order give list order, that fresh lines replace earlier
 * ones, and that done_and_unchanged reads a table only for charts recorded done.
 */
#include "manifest.h"

#include <gtest/gtest.h>

#include "sha256.h"

namespace vantelorix {
namespace {

// The name holds a semicolon, so every line built here tests the quoting of fields.
ManifestLine done(const std::string& id, const std::string& sha) {
  ManifestLine line;
  line.id = id;
  line.name = "Name; of " + id;
  line.status = std::string(kStatusDone);
  line.rows = 365;
  line.columns = 12;
  line.sha256 = sha;
  line.seconds = 0.25;
  return line;
}

TEST(ManifestTest, LinesReadBackAsWritten) {
  // A failed line without identifier, so its key is its message.
  ManifestLine failed;
  failed.status = std::string(kStatusFailed);
  failed.message = "list.csv:5: date '2001-02-30' does not exist";
  std::string text = merged_manifest({}, {"a", failed.key()}, {done("a", "ab12"), failed});
  // The empty identifier leaves the first field empty, and the empty checksum writes nothing. The
  // empty name and message still appear as quoted fields.
  EXPECT_EQ(text,
            "identifier;name;status;rows;columns;sha256;seconds;message\n"
            "a;\"Name; of a\";done;365;12;ab12;0.250;\"\"\n"
            ";\"\";failed;0;0;;0.000;\"list.csv:5: date '2001-02-30' does not exist\"\n");
  std::vector<ManifestLine> lines = parse_manifest(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "Name; of a");
  EXPECT_EQ(lines[0].rows, 365);
  EXPECT_EQ(lines[0].sha256, "ab12");
  EXPECT_EQ(lines[1].key(), failed.message);
}

TEST(ManifestTest, TheGroupColumnOnlyWithControls) {
  ManifestLine subject = done("a", "ab12");
  subject.group = std::string(kGroupSubject);
  ManifestLine control = done("a~b", "cd34");
  control.group = std::string(kGroupControl);
  std::string text = merged_manifest({}, {"a", "a~b"}, {subject, control}, true);
  EXPECT_EQ(text,
            "identifier;name;group;status;rows;columns;sha256;seconds;message\n"
            "a;\"Name; of a\";subject;done;365;12;ab12;0.250;\"\"\n"
            "a~b;\"Name; of a~b\";control;done;365;12;cd34;0.250;\"\"\n");
  std::vector<ManifestLine> lines = parse_manifest(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].group, "control");
  EXPECT_EQ(lines[1].status, "done");
  EXPECT_EQ(lines[1].sha256, "cd34");
  // Run again without controls: the same lines, without the column.
  EXPECT_EQ(merged_manifest(lines, {"a", "a~b"}, {}),
            "identifier;name;status;rows;columns;sha256;seconds;message\n"
            "a;\"Name; of a\";done;365;12;ab12;0.250;\"\"\n"
            "a~b;\"Name; of a~b\";done;365;12;cd34;0.250;\"\"\n");
}

TEST(ManifestTest, ShardsMergedInAnyOrderGiveTheListOrder) {
  std::vector<std::string> keys = {"a", "b", "c"};
  // One order merges b first, then a and c into it. The other merges c and a first, then b. Both
  // must give the same text in the order a, b, c.
  std::string first = merged_manifest({}, keys, {done("b", "2")});
  std::string second = merged_manifest(parse_manifest(first), keys, {done("a", "1"), done("c", "3")});
  std::string other_way = merged_manifest(
      parse_manifest(merged_manifest({}, keys, {done("c", "3"), done("a", "1")})), keys,
      {done("b", "2")});
  EXPECT_EQ(second, other_way);
  EXPECT_EQ(parse_manifest(second)[0].id, "a");
  EXPECT_EQ(parse_manifest(second)[2].id, "c");
}

// "old" is not in the list, so its line keeps its place after the listed one.
TEST(ManifestTest, AFreshLineReplacesTheEarlierAndOthersStay) {
  std::vector<ManifestLine> earlier = {done("old", "0"), done("a", "1")};
  std::vector<ManifestLine> lines =
      parse_manifest(merged_manifest(earlier, {"a"}, {done("a", "9")}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].id, "a");
  EXPECT_EQ(lines[0].sha256, "9");
  EXPECT_EQ(lines[1].id, "old");
}

TEST(ManifestTest, DoneAndUnchangedOnlyWithTheRecordedChecksum) {
  // Every chart is recorded with this table's checksum, so only the text handed back on reading
  // decides each case.
  const std::string table = "\"Date\";\n1.1.2027;\n";
  ManifestLine failed = done("failed", sha256_hex(table));
  failed.status = std::string(kStatusFailed);
  ManifestRecord record(merged_manifest(
      {}, {"same", "edited", "failed", "gone"},
      {done("same", sha256_hex(table)), done("edited", sha256_hex(table)), failed,
       done("gone", sha256_hex(table))}));
  struct Case {
    const char* id;
    bool readable;
    std::string text;
    bool expected;
  };
  // "edited" reads a changed text, "failed" is recorded but not done, "gone" cannot be read, and
  // "never" has no line at all.
  const Case cases[] = {
      {"same", true, table, true},
      {"edited", true, table + "changed\n", false},
      {"failed", true, table, false},
      {"gone", false, "", false},
      {"never", true, table, false},
  };
  for (const Case& c : cases) {
    // Counting calls shows whether read_table ran at all.
    int reads = 0;
    std::string read_back;
    bool result = record.done_and_unchanged(
        c.id,
        [&](std::string* text) {
          ++reads;
          *text = c.text;
          return c.readable;
        },
        &read_back);
    EXPECT_EQ(result, c.expected) << c.id;
    // Only a chart recorded done has its table read.
    bool recorded_done = std::string(c.id) != "failed" && std::string(c.id) != "never";
    // "gone" is recorded done, so it is read once even though the read fails.
    EXPECT_EQ(reads, recorded_done ? 1 : 0) << c.id;
    if (result) {
      // On success the text read is handed back through read_back.
      EXPECT_EQ(read_back, table) << c.id;
    }
  }
}

}  // namespace
}  // namespace vantelorix
