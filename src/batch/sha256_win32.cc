#include "sha256.h"

#include <windows.h>
#include <bcrypt.h>

namespace vantelorix {

std::string sha256_hex(std::string_view data) {
  unsigned char digest[32] = {};
  BCryptHash(BCRYPT_SHA256_ALG_HANDLE, nullptr, 0,
             reinterpret_cast<PUCHAR>(const_cast<char*>(data.data())),
             static_cast<ULONG>(data.size()), digest, sizeof digest);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace vantelorix
