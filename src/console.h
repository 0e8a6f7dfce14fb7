// The console seam: everything the user sees goes through print(), the
// explicit flushes through flush(), and the pauses read one character with
// read_char(). Warnings and explanations that are no part of the console
// text go to standard error through print_error(). The real console is
// standard output, error and input; tests use a string console.
#ifndef VANTELORIX_CONSOLE_H_
#define VANTELORIX_CONSOLE_H_

#include <string>
#include <string_view>

namespace vantelorix {

class Console {
 public:
  virtual ~Console() = default;
  virtual void print(std::string_view text) = 0;
  virtual void flush() = 0;
  /// Writes to standard error, after what standard output holds so far.
  virtual void print_error(std::string_view text) = 0;
  /// Reads one character from standard input, or returns -1 at its end.
  virtual int read_char() = 0;
};

/// Standard output, standard error and standard input.
class StdConsole : public Console {
 public:
  void print(std::string_view text) override;
  void flush() override;
  void print_error(std::string_view text) override;
  int read_char() override;
};

/// Collects what is printed; serves `input` to read_char().
class StringConsole : public Console {
 public:
  explicit StringConsole(std::string input = "") : input_(std::move(input)) {}
  void print(std::string_view text) override { output_.append(text); }
  void flush() override { ++flushes_; }
  void print_error(std::string_view text) override { errors_.append(text); }
  int read_char() override;

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }
  int flushes() const { return flushes_; }
  size_t chars_read() const { return read_pos_; }

 private:
  std::string output_;
  std::string errors_;
  std::string input_;
  size_t read_pos_ = 0;
  int flushes_ = 0;
};

/// printf-style formatting into a std::string, for the console texts whose
/// numbers follow C's conversions ("%d", "%.2f"). Never used with a locale
/// other than the "C" one the program starts in.
std::string string_printf(const char* format, ...)
    __attribute__((format(printf, 1, 2)));

}  // namespace vantelorix

#endif  // VANTELORIX_CONSOLE_H_
