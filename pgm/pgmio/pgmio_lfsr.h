#ifndef PGMIO_LFSR_H
#define PGMIO_LFSR_H

namespace TYPES_NS {
typedef unsigned char U8;
typedef signed char S8;
typedef unsigned long U32;  // a count as wide as unsigned long, whatever its name says
}  // namespace TYPES_NS

namespace LFSR_NS {

using TYPES_NS::S8;
using TYPES_NS::U32;
using TYPES_NS::U8;

// A linear-feedback shift register of any width held as a byte string: bit k is bit k % 8 of
// byte k / 8. Each step XORs the taps in when the top bit is set, shifts up by one and feeds
// the top bit back in at bit 0.
class LFSR {
 public:
  // Width n_bits; taps holds ceil(n_bits / 8) bytes. A null init resets to the number 1.
  LFSR(U32 n_bits, const U8* taps, const U8* init);
  // Taps at the listed positions, the highest first: it fixes the width.
  LFSR(U32 n_taps, const U32* tap_positions, const U8* init);
  ~LFSR();
  LFSR(const LFSR&) = delete;
  LFSR& operator=(const LFSR&) = delete;

  void step(U32 count);
  // The byte-wise step for any width. step takes a word-wise path for 64-bit registers that
  // must give the same states; this one stays reachable to prove it.
  void step_generic(U32 count);

  // Clears the bits above the width, then returns the state (owned by the register).
  const U8* get_state();
  void set_state(const U8* state);
  void reset();

  // Text forms, valid until the next text form or the register's destruction.
  const S8* bin_state();
  const S8* bin_taps();
  const S8* hex_state();
  const S8* hex_taps();

  // Replace *text by the n bits as base-2 digits, most significant first.
  static S8* bin_to_ascii_bin(const U8* bits, U32 n, S8** ascii_bin);
  // Replace *text by ceil(n / 4) upper-case hexadecimal digits, most significant first.
  static S8* bin_to_ascii_hex(const U8* bits, U32 n, S8** ascii_hex);
  // Replace *data by the bits of the hexadecimal text (last character lowest); *n_bits gets
  // 4 per character, *leading_zeros (when given) the zero bits above the highest set bit.
  static U8* ascii_hex_to_bin(const S8* hex, U8** data, U32* n_bits, U32* leading_zeros);

 private:
  void init_storage(const U8* init);
  void step_u64(U32 count);

  U32 m_n_bits;
  U32 m_n_bytes;
  U8 m_top_mask;
  U8* m_state;
  U8* m_taps;
  U8* m_reset_value;
  S8* m_text;
};

}  // namespace LFSR_NS

#endif
