// The SHA-256 of a table, as 64 lower-case hexadecimal digits: OpenSSL's
// libcrypto on Linux, the operating system's own (CNG) on Windows.
#ifndef VANTELORIX_BATCH_SHA256_H_
#define VANTELORIX_BATCH_SHA256_H_

#include <string>
#include <string_view>

namespace vantelorix {

std::string sha256_hex(std::string_view data);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_SHA256_H_
