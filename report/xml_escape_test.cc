/*
 * Checks that escape_xml turns the five XML markup characters into entities and leaves text
 * without them as it is.
 */
#include "xml_escape.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(XmlEscapeTest, EscapesMarkupCharacters) {
  EXPECT_EQ(escape_xml("tSun Con nMoo"), "tSun Con nMoo");
  EXPECT_EQ(escape_xml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
}

}  // namespace
}  // namespace report
