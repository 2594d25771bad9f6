/*
 * Checks the shift register through fixed cases, an integer model of the same register, a
 * comparison of two ways of stepping, and broken preconditions that must abort. Registers are read
 * back as text or, through state_value, as one integer with byte 0 lowest. Taps come either as
 * bytes, with the width as first argument, or as bit positions, with their number first; the
 * pointer type picks the constructor. Random taps and states come from fixed seeds, so a failing
 * trial fails again on the next run.
 */
#include "pgmio_lfsr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>

using LFSR_NS::LFSR;
using TYPES_NS::S8;
using TYPES_NS::U32;
using TYPES_NS::U8;

namespace {

// The copy into a std::string matters: many callers pass text owned by a register that is local to
// a lambda and gone once the lambda returns.
std::string text(const S8* s) { return reinterpret_cast<const char*>(s); }

const S8* chars(const char* s) { return reinterpret_cast<const S8*>(s); }

// Byte 0 holds the lowest bits, so the bytes 0x34, 0x1B read as 0x1B34. Testing i before
// decrementing it lets the unsigned index stop after 0.
std::uint64_t state_value(LFSR& reg, U32 n_bytes) {
  const U8* state = reg.get_state();
  std::uint64_t value = 0;
  for (U32 i = n_bytes; i-- > 0;) value = (value << 8) | state[i];
  return value;
}

struct LISTED_CASE {
  const char* what;
  std::function<std::string()> actual;
  std::string expected;
};

// The first position fixes the width, here 3 + 1 = 4 bits, and the others must not lie above it.
// Bits 3 and 1 set give 1010, or A in hex.
const U32 POSITIONS_3_1[] = {3, 1};

TEST(LfsrTest, ListedCases) {
  const LISTED_CASE cases[] = {
      {"positions {3, 1}: taps as text", [] { LFSR r(2, POSITIONS_3_1, nullptr); return text(r.bin_taps()); }, "1010"},
      {"positions {3, 1}: hex taps", [] { LFSR r(2, POSITIONS_3_1, nullptr); return text(r.hex_taps()); }, "A"},
      {"null init resets to 1", [] { LFSR r(2, POSITIONS_3_1, nullptr); return text(r.bin_state()); }, "0001"},
      {"bit 3 clear only shifts", [] {
         // 0101 has its top bit clear, so one step is a plain shift to 1010.
         const U8 init = 0x5;
         LFSR r(2, POSITIONS_3_1, &init);
         r.step(1);
         return text(r.bin_state());
       }, "1010"},
      {"bit 3 set XORs the taps in and feeds back", [] {
         // 1000 has its top bit set: 1000 ^ 1010 = 0010, shifted to 0100, and the bit fed back
         // into position 0 makes 0101.
         const U8 init = 0x8;
         LFSR r(2, POSITIONS_3_1, &init);
         r.step(1);
         return text(r.bin_state());
       }, "0101"},
      {"5-bit get_state clears bits 5 to 7", [] {
         const U8 taps = 0x02;
         const U8 init = 0x1F;  // the first steps shift set bits above the width
         LFSR r(5, &taps, &init);
         r.step(3);
         return std::to_string(r.get_state()[0] & 0xE0);
       }, "0"},
      {"64-bit hex_state has 16 digits", [] {
         const U32 taps[] = {63, 3, 2, 0};
         LFSR r(4, taps, nullptr);
         return text(r.hex_state());
       }, "0000000000000001"},
      {"13-bit hex_state leads with the leftover bits", [] {
         const U8 taps[] = {0, 0x10};
         // The 13 bits read 0x1B34; the leading digit holds bit 12 alone.
         const U8 init[] = {0x34, 0x1B};
         LFSR r(13, taps, init);
         return text(r.hex_state());
       }, "1B34"},
      {"reset after steps", [] {
         LFSR r(2, POSITIONS_3_1, nullptr);
         r.step(5);
         r.reset();
         return text(r.bin_state());
       }, "0001"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual(), c.expected) << c.what;
}

TEST(LfsrTest, HexToBin) {
  struct CASE {
    const char* hex;
    std::vector<U8> bytes;
    U32 n_bits;
    U32 leading_zeros;  // 99: left unchanged
  };
  // "1A2" is 0001 1010 0010: 12 bits, stored lowest byte first as A2 01, with 3 zeros before the
  // first set bit. An all-zero number has no such bit, so its count stays at the 99 set below.
  const CASE cases[] = {
      {"8F", {0x8F}, 8, 0}, {"0F", {0x0F}, 8, 4}, {"00", {0x00}, 8, 99}, {"1A2", {0xA2, 0x01}, 12, 3},
      {"0001", {0x01, 0x00}, 16, 15},
  };
  for (const auto& c : cases) {
    U8* data = new U8[3];  // released and replaced by the call
    U32 n_bits = 0, leading_zeros = 99;
    LFSR::ascii_hex_to_bin(chars(c.hex), &data, &n_bits, &leading_zeros);
    EXPECT_EQ(std::vector<U8>(data, data + c.bytes.size()), c.bytes) << c.hex;
    EXPECT_EQ(n_bits, c.n_bits) << c.hex;
    EXPECT_EQ(leading_zeros, c.leading_zeros) << c.hex;
    // The buffer the call leaves in data belongs to the caller.
    delete[] data;
  }
}

// The byte-wise step against an integer model of the same register, across widths that do and
// do not fill their last byte; the 64-bit register takes the word-wise path.
TEST(LfsrTest, StepMatchesIntegerModel) {
  std::mt19937_64 random(42);
  for (U32 width : {5u, 13u, 31u, 57u, 64u}) {
    // Shifting a 64-bit value by 64 is undefined, so the full width gets its mask separately.
    const std::uint64_t mask = width == 64 ? ~0ull : (1ull << width) - 1;
    for (int trial = 0; trial < 4; ++trial) {
      const std::uint64_t taps = random() & mask, init = random() & mask;
      U8 tap_bytes[8], init_bytes[8];
      for (int i = 0; i < 8; ++i) tap_bytes[i] = U8(taps >> (8 * i)), init_bytes[i] = U8(init >> (8 * i));
      LFSR reg(width, tap_bytes, init_bytes);
      std::uint64_t model = init;
      // The counts add up without a reset, so each trial compares the states after 1, 3, 10, 74
      // and 374 steps.
      for (U32 count : {1u, 2u, 7u, 64u, 300u}) {
        reg.step(count);
        for (U32 i = 0; i < count; ++i) {
          // The top bit must be read before the shift discards it; it decides the XOR and then
          // enters at bit 0.
          const std::uint64_t feedback = (model >> (width - 1)) & 1;
          model = (((feedback ? model ^ taps : model) << 1) | feedback) & mask;
        }
        // The whole last byte is compared, so its bits above the width must read as 0.
        ASSERT_EQ(state_value(reg, (width + 7) / 8), model) << "width " << width << " trial " << trial;
      }
    }
  }
}

// Taps up to bit 31 (bit 63 aside) take the 64-steps-at-once path, higher ones step one by one;
// each class includes its highest tap.
TEST(LfsrTest, WordwiseStepEqualsGenericStep) {
  const std::uint64_t highest_taps[] = {1ull << 31, 1ull << 32, 1ull << 62};
  std::mt19937_64 random(7);
  for (int trial = 0; trial < 24; ++trial) {
    const std::uint64_t highest = highest_taps[trial % 3];
    // Keeps random taps below the highest one, lets bit 63 vary, and forces the highest tap on so
    // that each trial stays in its class.
    const std::uint64_t tap_word = (random() & ((highest - 1) | (1ull << 63))) | highest, init_word = random();
    U8 taps[8], init[8];
    for (int i = 0; i < 8; ++i) taps[i] = U8(tap_word >> (8 * i)), init[i] = U8(init_word >> (8 * i));
    LFSR fast(64, taps, init), generic(64, taps, init);
    for (U32 count : {1u, 3u, 64u, 128u, 1000u}) {
      fast.step(count);
      generic.step_generic(count);
      ASSERT_EQ(text(fast.hex_state()), text(generic.hex_state())) << "trial " << trial;
    }
  }
}

TEST(LfsrTest, HexRoundTripOfState) {
  const U8 taps[] = {0x5A, 0x33, 0x01};
  const U8 init[] = {0xC3, 0x7E, 0x01};
  LFSR reg(17, taps, init);
  reg.step(11);
  const std::string hex = text(reg.hex_state());
  ASSERT_EQ(hex.size(), 5u);
  U8* data = nullptr;
  U32 n_bits = 0;
  LFSR::ascii_hex_to_bin(chars(hex.c_str()), &data, &n_bits, nullptr);
  // Four bits are counted per digit, so the 17-bit state comes back as 5 digits and 20 bits, still
  // 3 bytes.
  EXPECT_EQ(n_bits, 20u);
  EXPECT_EQ(std::vector<U8>(data, data + 3), std::vector<U8>(reg.get_state(), reg.get_state() + 3));
  delete[] data;
}

TEST(LfsrDeathTest, BrokenPreconditionsAbortWithTheirText) {
  const U32 bad_positions[] = {3, 4};
  // Static, like byte below, so that the lambdas without captures can use it.
  static const U32 wrapping_position = ~U32(0);  // the width position + 1 wraps to 0
  static const U8 byte = 0;
  const struct {
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {[] { LFSR::bin_to_ascii_bin(&byte, 8, nullptr); }, "ascii_bin != 0"},
      {[] { LFSR::bin_to_ascii_hex(&byte, 8, nullptr); }, "ascii_hex != 0"},
      {[] { U32 n = 0; LFSR::ascii_hex_to_bin(chars("0F"), nullptr, &n, nullptr); }, "data != 0"},
      {[&] { LFSR r(2, bad_positions, nullptr); }, "tap_positions[i] < tap_positions[0] + 1"},
      {[] { LFSR r(U32(0), &byte, nullptr); }, "n_bits != 0"},
      {[] { LFSR r(1, &wrapping_position, nullptr); }, "n_bits != 0"},
      {[] { LFSR r(0, &wrapping_position, nullptr); }, "n_taps != 0"},
      {[] { U8* d = nullptr; U32 n = 0; LFSR::ascii_hex_to_bin(chars("0G"), &d, &n, nullptr); }, "hex digit"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.call(), ::testing::HasSubstr(c.text)) << c.text;
}

// A width whose byte count would wrap to 0 must ask for the impossible storage (refused by the
// allocator with bad_alloc, or by the sanitizer's) instead of writing past empty byte strings.
TEST(LfsrDeathTest, WidestWidthIsRefusedByTheAllocator) {
  static const U8 byte = 0;
  // An exception leaving the statement would fail the death test, so bad_alloc is turned into an
  // abort with a text to match. In 32 bits, 0xFFFFFFFF + 7 wraps to 6, and 6 / 8 is 0 bytes.
  const auto construct = [] {
    try {
      LFSR r(~U32(0), &byte, nullptr);
    } catch (const std::bad_alloc&) {
      std::fputs("bad_alloc\n", stderr);
      std::abort();
    }
  };
  EXPECT_DEATH(construct(), "bad_alloc|allocation-size-too-big");
}

}  // namespace
