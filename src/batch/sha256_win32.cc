/*
 * Computes SHA-256 through the Windows CNG (bcrypt) interface, either over a whole string or piece
 * by piece through Sha256. It returns 64 lower-case hexadecimal digits, or an empty string on any
 * failure.
 */
#include "sha256.h"

#include <windows.h>
#include <bcrypt.h>

namespace vantelorix {

std::string sha256_hex(std::string_view data) {
  // 32 bytes is the SHA-256 digest size, so the loop below always makes 64 digits.
  unsigned char digest[32] = {};
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  // CNG calls return an NTSTATUS where 0 means success; if the provider cannot be opened, there is
  // nothing to release.
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return "";
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
  // Each step runs only if all steps before it succeeded, and the handles below are released
  // whatever the outcome.
  ok = ok && BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(data.data())),
                            static_cast<ULONG>(data.size()), 0) == 0;
  ok = ok && BCryptFinishHash(hash, digest, sizeof digest, 0) == 0;
  if (hash) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!ok) return "";
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace vantelorix

namespace vantelorix {

struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok = false;
  State() {
    // ok is true only when both the provider and the hash object were made; the destructor
    // releases whichever of them exists.
    ok = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) == 0 &&
         BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
  }
  ~State() {
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256::Sha256() : state_(new State) {}
Sha256::~Sha256() = default;

void Sha256::add(std::string_view piece) {
  // After any failure, later pieces are skipped and hex() returns empty.
  state_->ok = state_->ok &&
               BCryptHashData(state_->hash, reinterpret_cast<PUCHAR>(const_cast<char*>(piece.data())),
                              static_cast<ULONG>(piece.size()), 0) == 0;
}

std::string Sha256::hex() {
  unsigned char digest[32] = {};
  if (!state_->ok || BCryptFinishHash(state_->hash, digest, sizeof digest, 0) != 0) return "";
  // The hash has been finished, so ok is cleared and a second call to hex() returns empty.
  state_->ok = false;
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace vantelorix
