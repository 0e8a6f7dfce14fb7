// Text from the table (transit titles, the file name) goes into HTML and SVG;
// escaping it keeps a title such as "a<b" from breaking the page.
#ifndef VANTELORIX_REPORT_XML_ESCAPE_H_
#define VANTELORIX_REPORT_XML_ESCAPE_H_

#include <string>
#include <string_view>

namespace report {

// Escapes & < > " and ' so the result is safe in text and in attributes.
std::string escape_xml(std::string_view text);

}  // namespace report

#endif  // VANTELORIX_REPORT_XML_ESCAPE_H_
