#ifndef NVAES_TEST_SUPPORT_H
#define NVAES_TEST_SUPPORT_H

// A reference AES (OpenSSL's EVP interface, one pass over each whole buffer, where the library
// works chunk by chunk) and a runner that uses the engine the way the writer library does.

#include "pgmio_non_vol_encryption.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace nvaes_test {

using BYTES = std::vector<std::uint8_t>;

inline BYTES from_hex(const std::string& hex) {
  BYTES bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

inline std::string to_hex(const BYTES& bytes) {
  static const char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) hex += {DIGITS[b >> 4], DIGITS[b & 15]};
  return hex;
}

inline BYTES random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 engine(seed);
  BYTES bytes(n);
  for (auto& b : bytes) b = std::uint8_t(engine());
  return bytes;
}

inline BYTES slice(const BYTES& bytes, std::size_t from, std::size_t n) {
  return BYTES(bytes.begin() + from, bytes.begin() + from + n);
}

inline BYTES xor_bytes(const BYTES& a, const BYTES& b) {
  BYTES out(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] ^ b[i];
  return out;
}

inline BYTES reversed_blocks(const BYTES& data) {
  BYTES out(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) out[i] = data[(i / 16) * 16 + 15 - i % 16];
  return out;
}

// One EVP pass without padding.
inline BYTES evp(const EVP_CIPHER* cipher, bool encrypt, const BYTES& key, const BYTES& iv, const BYTES& data) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  BYTES out(data.size() + 16);
  int n = 0, tail = 0;
  const bool ok = EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), encrypt) == 1 &&
                  EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                  EVP_CipherUpdate(ctx, out.data(), &n, data.data(), int(data.size())) == 1 &&
                  EVP_CipherFinal_ex(ctx, out.data() + n, &tail) == 1;
  EVP_CIPHER_CTX_free(ctx);
  EXPECT_TRUE(ok);
  out.resize(std::size_t(n + tail));
  return out;
}

inline BYTES ecb128(const BYTES& key, const BYTES& data) { return evp(EVP_aes_128_ecb(), true, key, {}, data); }
inline BYTES ecb256(const BYTES& key, const BYTES& data) { return evp(EVP_aes_256_ecb(), true, key, {}, data); }
inline BYTES ecb256_decrypt(const BYTES& key, const BYTES& data) { return evp(EVP_aes_256_ecb(), false, key, {}, data); }

// The input over 0xFF in whole 16-byte blocks, with the bits at and above n_bits set.
inline BYTES padded(const BYTES& in, std::uint32_t n_bits, std::size_t min_blocks = 0) {
  std::size_t blocks = (std::size_t(n_bits) + 127) / 128;
  if (blocks < min_blocks) blocks = min_blocks;
  BYTES out(16 * blocks, 0xFF);
  for (std::uint32_t k = 0; k < n_bits; ++k)
    if (!((in[k / 8] >> (k % 8)) & 1)) out[k / 8] &= std::uint8_t(~(1u << (k % 8)));
  return out;
}

constexpr std::uint8_t CANARY = 0xA5;

struct RESULT {
  PGM_AES_ERROR_CODE code;
  AES_DWORD out_bits;
  BYTES out;          // the output buffer with a canary tail beyond the caller's size
};

// The key bytes a mode reads: 16 (128-bit, direct), 32 (128-bit derived; CBC) or 64 (256-bit
// counter mode); all of them when the flag word selects no mode.
inline std::size_t key_bytes_read(AES_DWORD n_key_bits, AES_FLAGS flags, std::size_t available) {
  if ((flags & 0xC) == 0x8) return 32;
  if ((flags & 0xC) != 0x4) return available;
  if (n_key_bits == 256) return 64;
  return (flags & 0x10) ? 16 : 32;
}

// Constructs the engine in caller storage, calls do_something once and destroys it. Input, key
// and IV are passed in buffers of exactly the size the call may read, so that the sanitizer
// catches any read beyond them.
inline RESULT run(const BYTES& in, AES_DWORD in_bits, const BYTES& key, AES_DWORD n_key_bits, const BYTES& iv,
                  AES_DWORD n_iv_bits, AES_FLAGS flags, std::size_t out_size) {
  alignas(PGM_AES) unsigned char storage[sizeof(PGM_AES)];
  PGM_AES* aes = new (storage) PGM_AES;
  RESULT r{-1, 0xDEADBEEF, BYTES(out_size + 16, CANARY)};
  const std::size_t in_bytes = std::min(in.size(), (std::size_t(in_bits) + 7) / 8);
  const BYTES input = in_bytes == 0 ? BYTES(1, 0) : slice(in, 0, in_bytes);  // a valid pointer even for no input
  const BYTES exact_key = slice(key, 0, key_bytes_read(n_key_bits, flags, key.size()));
  const BYTES exact_iv = slice(iv, 0, n_iv_bits / 8);
  r.code = aes->do_something(input.data(), r.out.data(), in_bits, &r.out_bits, exact_key.data(), n_key_bits,
                             exact_iv.data(), n_iv_bits, flags);
  aes->~PGM_AES();
  return r;
}

inline bool untouched_from(const BYTES& out, std::size_t from) {
  for (std::size_t i = from; i < out.size(); ++i)
    if (out[i] != CANARY) return false;
  return true;
}

// The derivations' 64-bit register as a polynomial: multiplication by x modulo
// x^64 + x^4 + x^3 + x + 1.
inline std::uint64_t register_steps(std::uint64_t state, unsigned long steps) {
  for (unsigned long i = 0; i < steps; ++i) state = (state << 1) ^ ((state >> 63) ? 0x1B : 0);
  return state;
}

}  // namespace nvaes_test

#endif
