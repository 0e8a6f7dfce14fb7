/*
 * Computes SHA-256 with OpenSSL's EVP interface, either over a whole string or over pieces through
 * Sha256. The digest is turned into lower-case hexadecimal.
 */
#include "sha256.h"

#include <openssl/evp.h>

namespace vantelorix {

namespace {

std::string hex_of(const unsigned char* digest, unsigned int size) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High nibble first: the byte 0xa5 gives "a", then "5".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace

std::string sha256_hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // For SHA-256, size is set to 32, so the result has 64 digits.
  EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr);
  return hex_of(digest, size);
}

struct Sha256::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  // Members initialise in order, so the context exists before setup is tried; any failure leaves
  // ok false.
  bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
  ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : state_(new State) {}
Sha256::~Sha256() = default;

void Sha256::add(std::string_view piece) {
  // Once ok is false, later pieces are not hashed and hex() returns empty.
  state_->ok = state_->ok && EVP_DigestUpdate(state_->context, piece.data(), piece.size()) == 1;
}

std::string Sha256::hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!state_->ok || EVP_DigestFinal_ex(state_->context, digest, &size) != 1) return "";
  // The context has been finalised, so a second call to hex() returns empty.
  state_->ok = false;
  return hex_of(digest, size);
}

}  // namespace vantelorix
