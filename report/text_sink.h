// Where a long output's text goes a piece at a time: into its file as it is
// made, so that a century's calendar or events file is never held whole, or
// into one string, as the tests take it.
#ifndef VANTELORIX_REPORT_TEXT_SINK_H_
#define VANTELORIX_REPORT_TEXT_SINK_H_

#include <cstddef>
#include <functional>
#include <string_view>

namespace report {

using TextSink = std::function<void(std::string_view piece)>;

// About how much a writer gathers before handing it on.
constexpr size_t kSinkPiece = 1 << 16;

}  // namespace report

#endif  // VANTELORIX_REPORT_TEXT_SINK_H_
