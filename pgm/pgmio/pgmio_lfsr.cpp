#include "pgmio_lfsr.h"

#include "pgmio_bytes.h"
#include "pgmio_check.h"

#include <cstdint>
#include <cstring>

namespace LFSR_NS {

namespace {

// Without the usual + 7, which would wrap to 0 bytes for the widest widths.
U32 bytes_for(U32 n_bits) { return n_bits / 8 + (n_bits % 8 != 0); }

bool bit_at(const U8* bits, U32 k) { return (bits[k / 8] >> (k % 8)) & 1; }

U8* zeroed_bytes(U32 n) { return new U8[n](); }

using PGMIO_BYTES::load_le64;
using PGMIO_BYTES::store_le64;

int hex_value(S8 c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

LFSR::LFSR(U32 n_bits, const U8* taps, const U8* init)
    : m_n_bits(n_bits), m_n_bytes(bytes_for(n_bits)), m_top_mask(0),
      m_state(nullptr), m_taps(nullptr), m_reset_value(nullptr), m_text(nullptr) {
  PGMIO_REQUIRE(n_bits != 0, "n_bits != 0");
  PGMIO_REQUIRE(taps != nullptr, "taps != 0");
  init_storage(init);
  std::memcpy(m_taps, taps, m_n_bytes);
}

LFSR::LFSR(U32 n_taps, const U32* tap_positions, const U8* init)
    : m_n_bits(0), m_n_bytes(0), m_top_mask(0),
      m_state(nullptr), m_taps(nullptr), m_reset_value(nullptr), m_text(nullptr) {
  // A position at or above the width would be written past the tap bytes.
  PGMIO_REQUIRE(n_taps != 0 && tap_positions != nullptr, "n_taps != 0");
  m_n_bits = tap_positions[0] + 1;
  PGMIO_REQUIRE(m_n_bits != 0, "n_bits != 0");
  m_n_bytes = bytes_for(m_n_bits);
  for (U32 i = 1; i < n_taps; ++i)
    PGMIO_REQUIRE(tap_positions[i] < m_n_bits, "tap_positions[i] < tap_positions[0] + 1");
  init_storage(init);
  for (U32 i = 0; i < n_taps; ++i)
    m_taps[tap_positions[i] / 8] |= static_cast<U8>(1u << (tap_positions[i] % 8));
}

void LFSR::init_storage(const U8* init) {
  m_top_mask = (m_n_bits % 8 == 0) ? 0xFF : static_cast<U8>((1u << (m_n_bits % 8)) - 1);
  m_state = zeroed_bytes(m_n_bytes);
  m_taps = zeroed_bytes(m_n_bytes);
  m_reset_value = zeroed_bytes(m_n_bytes);
  if (init != nullptr)
    std::memcpy(m_reset_value, init, m_n_bytes);
  else
    m_reset_value[0] = 1;
  reset();
}

LFSR::~LFSR() {
  delete[] m_state;
  delete[] m_taps;
  delete[] m_reset_value;
  delete[] m_text;
}

void LFSR::step(U32 count) {
  if (m_n_bits == 64)
    step_u64(count);
  else
    step_generic(count);
}

void LFSR::step_generic(U32 count) {
  const U32 top = m_n_bits - 1;
  for (U32 n = 0; n < count; ++n) {
    const U8 feedback = bit_at(m_state, top) ? 1 : 0;
    U8 carry = feedback;
    for (U32 i = 0; i < m_n_bytes; ++i) {
      const U8 b = feedback ? static_cast<U8>(m_state[i] ^ m_taps[i]) : m_state[i];
      m_state[i] = static_cast<U8>((b << 1) | carry);
      carry = b >> 7;
    }
  }
}

namespace {

// A step multiplies the state by x modulo P = x^64 + (taps << 1) + 1 (the top tap leaves with
// the shift), and x^64 = Q := (taps << 1) | 1 modulo P.
//
// 64 steps at once: s * x^64 = s * Q = high * x^64 + low = high * Q + low. When Q's degree d is
// at most 32, high has degree below d and high * Q fits 64 bits, so that sum is already reduced.
class TIMES_X64 {
 public:
  static bool applies(std::uint64_t q) { return q < (std::uint64_t(1) << 33); }

  explicit TIMES_X64(std::uint64_t q) {
    for (std::uint64_t bits = q & ~std::uint64_t(1); bits != 0; bits &= bits - 1)
      m_shifts[m_n_shifts++] = unsigned(__builtin_ctzll(bits));
  }

  std::uint64_t operator()(std::uint64_t state) const {
    std::uint64_t low = state, high = 0;  // bit 0 of Q is always set
    for (unsigned i = 0; i < m_n_shifts; ++i) {
      low ^= state << m_shifts[i];
      high ^= state >> (64 - m_shifts[i]);
    }
    std::uint64_t folded = high;
    for (unsigned i = 0; i < m_n_shifts; ++i) folded ^= high << m_shifts[i];
    return low ^ folded;
  }

 private:
  unsigned m_shifts[32];
  unsigned m_n_shifts = 0;
};

}  // namespace

// The same step on one machine word: ((s ^ taps) << 1) | 1 equals (s << 1) ^ Q, so under the
// feedback bit one XOR does it.
void LFSR::step_u64(U32 count) {
  const std::uint64_t q = (load_le64(m_taps) << 1) | 1;
  std::uint64_t state = load_le64(m_state);
  if (count >= 64 && TIMES_X64::applies(q)) {
    const TIMES_X64 times_x64(q);
    for (; count >= 64; count -= 64) state = times_x64(state);
  }
  for (; count > 0; --count) state = (state << 1) ^ (q & (0 - (state >> 63)));
  store_le64(state, m_state);
}

const U8* LFSR::get_state() {
  // Whole-byte widths have nothing to clear; a byte store there would also stall the caller's
  // word-wide read of the state that follows.
  if (m_top_mask != 0xFF) m_state[m_n_bytes - 1] &= m_top_mask;
  return m_state;
}

void LFSR::set_state(const U8* state) { std::memcpy(m_state, state, m_n_bytes); }

void LFSR::reset() { std::memcpy(m_state, m_reset_value, m_n_bytes); }

const S8* LFSR::bin_state() { return bin_to_ascii_bin(m_state, m_n_bits, &m_text); }
const S8* LFSR::bin_taps() { return bin_to_ascii_bin(m_taps, m_n_bits, &m_text); }
const S8* LFSR::hex_state() { return bin_to_ascii_hex(m_state, m_n_bits, &m_text); }
const S8* LFSR::hex_taps() { return bin_to_ascii_hex(m_taps, m_n_bits, &m_text); }

S8* LFSR::bin_to_ascii_bin(const U8* bits, U32 n, S8** ascii_bin) {
  PGMIO_REQUIRE(ascii_bin != nullptr, "ascii_bin != 0");
  delete[] *ascii_bin;
  S8* text = new S8[n + 1]();
  for (U32 j = 0; j < n; ++j) text[j] = bit_at(bits, n - 1 - j) ? '1' : '0';
  *ascii_bin = text;
  return text;
}

S8* LFSR::bin_to_ascii_hex(const U8* bits, U32 n, S8** ascii_hex) {
  PGMIO_REQUIRE(ascii_hex != nullptr, "ascii_hex != 0");
  static const char DIGITS[] = "0123456789ABCDEF";
  delete[] *ascii_hex;
  const U32 n_digits = (n + 3) / 4;
  S8* text = new S8[n_digits + 1]();
  for (U32 d = 0; d < n_digits; ++d) {
    unsigned nibble = 0;
    for (U32 k = 4 * d; k < 4 * d + 4 && k < n; ++k) nibble |= unsigned(bit_at(bits, k)) << (k - 4 * d);
    text[n_digits - 1 - d] = DIGITS[nibble];
  }
  *ascii_hex = text;
  return text;
}

U8* LFSR::ascii_hex_to_bin(const S8* hex, U8** data, U32* n_bits, U32* leading_zeros) {
  PGMIO_REQUIRE(data != nullptr, "data != 0");
  PGMIO_REQUIRE(hex != nullptr && n_bits != nullptr, "hex != 0 && n_bits != 0");
  const U32 length = std::strlen(reinterpret_cast<const char*>(hex));
  *n_bits = 4 * length;
  delete[] *data;
  U8* bytes = zeroed_bytes(bytes_for(*n_bits));
  *data = bytes;
  for (U32 d = 0; d < length; ++d) {
    const int nibble = hex_value(hex[length - 1 - d]);
    PGMIO_REQUIRE(nibble >= 0, "hex digit in 0-9 or A-F");
    bytes[d / 2] |= static_cast<U8>(nibble << (4 * (d % 2)));
  }
  if (leading_zeros != nullptr) {
    for (U32 k = *n_bits; k-- > 0;) {
      if (bit_at(bytes, k)) {
        *leading_zeros = *n_bits - 1 - k;
        break;
      }
    }
  }
  return bytes;
}

}  // namespace LFSR_NS
