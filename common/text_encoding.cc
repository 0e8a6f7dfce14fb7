/*
 * Turns a text file's bytes into UTF-8 through a fixed order of checks. A UTF-16 byte order mark,
 * in either byte order, sends the rest of the file through utf16_to_utf8. Otherwise
 * first_invalid_utf8 walks the bytes with utf8_sequence, and only when some byte starts no valid
 * sequence is the whole file read again as Windows-1252. Every path that builds text encodes each
 * code point with append_utf8, and valid UTF-8, including its own mark, is copied unchanged.
 */
#include "text_encoding.h"

#include <cstdint>

namespace common {

namespace {

// Encodes one code point in one to four bytes, chosen by its size; callers pass at most U+10FFFF.
// For example, U+00F6 becomes C3 B6.
void append_utf8(uint32_t code, std::string* out) {
  if (code < 0x80) {
    *out += static_cast<char>(code);
  } else if (code < 0x800) {
    *out += static_cast<char>(0xC0 | (code >> 6));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out += static_cast<char>(0xE0 | (code >> 12));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (code >> 18));
    *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the UTF-8 sequence at `at`, or 0 where none starts.
size_t utf8_sequence(std::string_view text, size_t at) {
  // Bytes are compared as unsigned values because char may be signed, and bytes from 0x80 upward
  // would then compare as negative.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  // Continuation bytes, C0 and C1 (which can only start overlong forms) and F5 and above all fall
  // to the last branch and give 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text does not count; for example, a trailing E2 82 gives
  // 0.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

size_t first_invalid_utf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    size_t length = utf8_sequence(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

std::string utf16_to_utf8(std::string_view bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) -> uint32_t {
    auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
    return big_endian ? (b0 << 8 | b1) : (b1 << 8 | b0);
  };
  const uint32_t kReplacement = 0xFFFD;
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    // A high surrogate forms a pair only when a whole second unit follows it. For example, D83C
    // then DF19 gives 0x10000 + (0x3C << 10) + 0x319 = U+1F319.
    if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
      uint32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        append_utf8(0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00), &out);
        i += 2;
        continue;
      }
    }
    // A surrogate left unpaired, whether high or low, becomes U+FFFD.
    append_utf8(code >= 0xD800 && code <= 0xDFFF ? kReplacement : code, &out);
  }
  if (i < bytes.size()) append_utf8(kReplacement, &out);  // half a unit at the end
  return out;
}

}  // namespace

bool is_utf8(std::string_view text) { return first_invalid_utf8(text) == std::string_view::npos; }

std::string windows1252_to_utf8(std::string_view text) {
  // 0x80 to 0x9F; the rest of the code page is Latin-1.
  static const uint16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    append_utf8(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte, &out);
  }
  return out;
}

std::string encoding_warning(const std::string& path, const DecodedText& decoded) {
  if (decoded.encoding != TextEncoding::kWindows1252) return "";
  return path + ":" + std::to_string(decoded.first_foreign_line) +
         ": this line is not UTF-8, so the file was read as Windows-1252";
}

DecodedText decode_text_file(std::string_view bytes) {
  DecodedText decoded;
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    decoded.encoding = TextEncoding::kUtf16LittleEndian;
    decoded.utf8 = utf16_to_utf8(bytes.substr(2), false);
    return decoded;
  }
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    decoded.encoding = TextEncoding::kUtf16BigEndian;
    decoded.utf8 = utf16_to_utf8(bytes.substr(2), true);
    return decoded;
  }
  size_t invalid = first_invalid_utf8(bytes);
  if (invalid == std::string_view::npos) {
    decoded.utf8 = std::string(bytes);
    return decoded;
  }
  decoded.encoding = TextEncoding::kWindows1252;
  // Every byte is converted, so multi-byte sequences that were valid before the failing byte are
  // also read as separate Windows-1252 characters.
  decoded.utf8 = windows1252_to_utf8(bytes);
  size_t line = 1;
  for (size_t i = 0; i < invalid; ++i) line += bytes[i] == '\n';
  decoded.first_foreign_line = line;
  return decoded;
}

}  // namespace common
