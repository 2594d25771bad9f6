#ifndef PGMIO_NVAES_LAYOUT_H
#define PGMIO_NVAES_LAYOUT_H

// The fixed constants of the key, seed, counter and IV derivations. Ciphertext is reproducible
// only while these stay as they are: never change them once data has been encrypted.

#include "pgmio_bytes.h"

#include <cstddef>
#include <cstdint>

namespace PGMIO_NVAES_LAYOUT {

// Every derivation's shift register: 64 bits, taps of x^64 + x^4 + x^3 + x + 1, which is
// primitive, so any non-zero seed runs through all 2^64 - 1 non-zero states.
constexpr unsigned long REGISTER_TAPS[] = {63, 3, 2, 0};
constexpr unsigned long REGISTER_N_TAPS = sizeof REGISTER_TAPS / sizeof REGISTER_TAPS[0];

// Counter mode, 128-bit key: the counter block is 8 zero bytes, then the high half and the low
// half, each big-endian, so the block counts up like a 128-bit big-endian counter.
constexpr std::size_t CTR128_HIGH_AT = 8;
constexpr std::size_t CTR128_LOW_AT = 12;

// Counter mode, 256-bit key: register steps between two blocks; a power of two is coprime to
// the period, so the blocks' states repeat only after 2^64 - 1 blocks.
constexpr unsigned long CTR256_STEPS_PER_BLOCK = 64;

// CBC mode: steps before each of the four captures of the key register into the 256-bit
// derived block, and before each of the two captures of the IV register into the 128-bit block.
constexpr unsigned long CBC_KEY_CAPTURE_STEPS[4] = {128, 64, 256, 32};
constexpr unsigned long CBC_IV_CAPTURE_STEPS[2] = {128, 512};

// A byte reordering of an n-byte block (n a power of two): out[j] = in[(multiplier * j + offset) % n].
// An odd multiplier makes it a permutation.
struct BYTE_REORDERING {
  std::size_t multiplier;
  std::size_t offset;
};
constexpr BYTE_REORDERING CBC_KEY_BLOCK_ORDER = {7, 3};   // the derived 256-bit block
constexpr BYTE_REORDERING CBC_KEY_ORDER = {13, 5};        // the caller's key, read as the last round keys
constexpr BYTE_REORDERING CBC_IV_BLOCK_ORDER = {5, 2};    // the IV register's block, before decryption
constexpr BYTE_REORDERING CBC_IV_ORDER = {11, 7};         // the decrypted IV block

inline void reorder(const BYTE_REORDERING& order, const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) out[j] = in[(order.multiplier * j + order.offset) % n];
}

using PGMIO_BYTES::load_be64;
using PGMIO_BYTES::load_le64;
using PGMIO_BYTES::store_be64;
using PGMIO_BYTES::store_le64;

inline std::uint64_t rotl64(std::uint64_t value, unsigned by) { return (value << by) | (value >> (64 - by)); }

// Counter mode, 256-bit key: the register's seed is the IV read most significant byte first (a
// bijection: an all-zero IV gives the all-zero state, which never changes).
inline std::uint64_t ctr256_seed(const std::uint8_t* iv) { return load_be64(iv); }

// The IV as the value that stands in for the register where a flag bit is clear.
inline std::uint64_t ctr256_iv_value(const std::uint8_t* iv) { return load_le64(iv); }

// A 64-bit value into the counter block: the lower half (bytes 0 to 7) little-endian, the upper
// half (bytes 8 to 15) big-endian.
inline void place_ctr256_lower(std::uint64_t value, std::uint8_t* block) { store_le64(value, block); }
inline void place_ctr256_upper(std::uint64_t value, std::uint8_t* block) { store_be64(value, block + 8); }

// CBC mode, the key register's seed: bit j of info bytes 8 and 9 (byte 8 low) to bit 4j + 1.
inline std::uint64_t cbc_key_seed(const std::uint8_t* info) {
  const unsigned bits = info[8] | (unsigned(info[9]) << 8);
  std::uint64_t seed = 0;
  for (unsigned j = 0; j < 16; ++j) seed |= std::uint64_t((bits >> j) & 1) << (4 * j + 1);
  return seed;
}

// CBC mode, the IV register's seed from info bytes 0 to 7: read most significant byte first when
// the top bit of byte 7 is clear; otherwise read little-endian, rotated up by one byte, with
// byte 8 mixed into the lowest byte.
inline bool cbc_iv_seed_uses_byte_8(const std::uint8_t* info) { return (info[7] & 0x80) != 0; }

inline std::uint64_t cbc_iv_seed(const std::uint8_t* info) {
  if (!cbc_iv_seed_uses_byte_8(info)) return load_be64(info);
  return rotl64(load_le64(info), 8) ^ info[8];
}

// Captures into the derived blocks: capture i of the key register to bytes 8i to 8i + 7 of the
// 256-bit block big-endian; capture i of the IV register to bytes 8i to 8i + 7 of the 128-bit
// block little-endian.
inline void place_cbc_key_capture(std::uint64_t state, int i, std::uint8_t* block) { store_be64(state, block + 8 * i); }
inline void place_cbc_iv_capture(std::uint64_t state, int i, std::uint8_t* block) { store_le64(state, block + 8 * i); }

}  // namespace PGMIO_NVAES_LAYOUT

#endif
