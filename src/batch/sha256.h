// The SHA-256 of a table, as 64 lower-case hexadecimal digits: OpenSSL's
// libcrypto on Linux, the operating system's own (CNG) on Windows.
#ifndef VANTELORIX_BATCH_SHA256_H_
#define VANTELORIX_BATCH_SHA256_H_

#include <memory>
#include <string>
#include <string_view>

namespace vantelorix {

std::string sha256_hex(std::string_view data);

/// The same over data given piece by piece.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void add(std::string_view piece);
  /// The checksum of everything added; empty when it cannot be computed.
  std::string hex();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_SHA256_H_
