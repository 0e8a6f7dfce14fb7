// Splitting a whole text file into lines, the one way every reader of the
// tool does it: a line ends at LF, and a CR directly before the LF belongs
// to the line end (files written on Windows read like any other). A CR
// anywhere else stays in the line. The last line may have no line end. A
// UTF-8 byte order mark, which Windows editors put at the start of a file,
// is not part of the first line.
#ifndef VANTELORIX_COMMON_TEXT_LINES_H_
#define VANTELORIX_COMMON_TEXT_LINES_H_

#include <cstddef>
#include <string_view>

namespace common {

struct TextLine {
  std::string_view text;  // without its line end
  bool ended = false;     // false only for a last line with no line end
};

/// Walks the lines of a text held elsewhere; no line is copied.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  /// The next line, or false after the last.
  bool next(TextLine* line) {
    if (pos_ >= text_.size()) return false;
    size_t newline = text_.find('\n', pos_);
    line->ended = newline != std::string_view::npos;
    size_t end = line->ended ? newline : text_.size();
    line->text = text_.substr(pos_, end - pos_);
    if (line->ended && !line->text.empty() && line->text.back() == '\r') {
      line->text.remove_suffix(1);
    }
    pos_ = line->ended ? newline + 1 : text_.size();
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace common

#endif  // VANTELORIX_COMMON_TEXT_LINES_H_
