// The encodings a user's own text file may come in. Everything inside the
// programs is UTF-8; a file saved by Notepad as "Unicode" (UTF-16 with a byte
// order mark, either byte order) or as "ANSI" (Windows-1252 on Western
// Windows, where such files always worked) is turned into UTF-8 once, as it
// is read, so that every reader after it sees one encoding and a path in it
// reaches the file system as the characters it stands for. Valid UTF-8, with
// or without its byte order mark, passes through untouched.
#ifndef VANTELORIX_COMMON_TEXT_ENCODING_H_
#define VANTELORIX_COMMON_TEXT_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

enum class TextEncoding { kUtf8, kUtf16LittleEndian, kUtf16BigEndian, kWindows1252 };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::kUtf8;
  /// For Windows-1252: the first line (from 1) that is not UTF-8, for the
  /// warning that names it; 0 otherwise.
  size_t first_foreign_line = 0;
};

/// The file's bytes as UTF-8 text.
DecodedText decode_text_file(std::string_view bytes);

/// The warning for a file read as Windows-1252, without the program's name:
/// "PATH:LINE: ..." names the first line that is not UTF-8. Empty
/// for any other encoding: those files are read as their authors meant.
std::string encoding_warning(const std::string& path, const DecodedText& decoded);

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool is_utf8(std::string_view text);

/// Bytes of Windows-1252 as UTF-8; the five bytes it leaves undefined become
/// the control characters of the same number, as Windows maps them.
std::string windows1252_to_utf8(std::string_view text);

}  // namespace common

#endif  // VANTELORIX_COMMON_TEXT_ENCODING_H_
