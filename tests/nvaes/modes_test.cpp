/*
 * Checks the engine's counter and CBC modes against expectations built here from OpenSSL's AES,
 * and against pinned ciphertexts and digests. The keystream and key derivation helpers rebuild
 * what a call should use; expect_output then compares the result code, the bit count, the bytes
 * and the canary tail behind them. Seeds, byte orders and step counts come from the layout header,
 * so the pinned values are what hold those constants in place. The remaining tests cover empty and
 * overlong input, flag words that select no mode, the process's random generator and aborts on
 * broken preconditions.
 */
#include "nvaes_test_support.h"
#include "pgmio_nvaes_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <functional>

using namespace nvaes_test;
namespace LAYOUT = PGMIO_NVAES_LAYOUT;

namespace {

// Holds two halves of 32 bytes for the 256-bit counter mode; the 128-bit derived key uses bytes 0
// to 15 and 16 to 31, and CBC the first 32. The pinned values below depend on the seeds of KEY, IV
// and INPUT.
const BYTES KEY = random_bytes(64, 11);
const BYTES IV = random_bytes(16, 12);
const BYTES INPUT = random_bytes(160, 13);

// Widening before the addition keeps a count near 2^32 from wrapping. 0 bits give 0 blocks, 100
// and 128 give 1, and 1000 give 8.
std::size_t blocks_of(AES_DWORD n_bits) { return (std::size_t(n_bits) + 127) / 128; }

// Each half is stored lowest byte first, the low half in bytes 0 to 3: 0x12345678 becomes 78 56 34
// 12.
BYTES iv_of(std::uint32_t low, std::uint32_t high) {
  BYTES iv(8);
  for (int i = 0; i < 4; ++i) iv[i] = std::uint8_t(low >> (8 * i)), iv[4 + i] = std::uint8_t(high >> (8 * i));
  return iv;
}

// Counter mode, 128-bit key: E(8 zero bytes, then the 64-bit block counter big-endian).
BYTES ctr128_keystream(AES_FLAGS flags, std::uint32_t low, std::uint32_t high, std::size_t blocks) {
  const BYTES key = slice(KEY, 0, 16);
  // With flag bit 0x10 the first 16 key bytes are the working key; without it, the working key is
  // the next 16 bytes encrypted under them.
  const BYTES working_key = (flags & 0x10) ? key : ecb128(key, slice(KEY, 16, 16));
  BYTES counters(16 * blocks, 0);
  for (std::size_t k = 0; k < blocks; ++k) {
    // Joining the halves before adding k carries between them: low 0xFFFFFFFE and high 1 give
    // 0x200000000 at k = 2.
    const std::uint64_t counter = ((std::uint64_t(high) << 32) | low) + k;  // wraps at 2^64
    LAYOUT::store_be64(counter, &counters[16 * k + 8]);
  }
  return ecb128(working_key, counters);
}

// Counter mode, 256-bit key: AES-256 under the working key of counter blocks placed from the IV
// and the register model.
BYTES ctr256_keystream(AES_FLAGS flags, const BYTES& iv, std::size_t blocks) {
  // The second 32 key bytes, encrypted as two blocks under the first 32, form the working key.
  const BYTES working_key = ecb256(slice(KEY, 0, 32), slice(KEY, 32, 32));
  BYTES counters(16 * blocks);
  std::uint64_t state = LAYOUT::ctr256_seed(iv.data());
  const std::uint64_t iv_value = LAYOUT::ctr256_iv_value(iv.data());
  for (std::size_t k = 0; k < blocks; ++k) {
    // Flag bits 0 and 1 choose separately, for the lower and the upper part, between the moving
    // register and the fixed IV value.
    LAYOUT::place_ctr256_lower((flags & 0x1) ? state : iv_value, &counters[16 * k]);
    LAYOUT::place_ctr256_upper((flags & 0x2) ? state : iv_value, &counters[16 * k]);
    // Stepping comes after placing, so block 0 uses the seed itself.
    state = register_steps(state, LAYOUT::CTR256_STEPS_PER_BLOCK);
  }
  return ecb256(working_key, counters);
}

struct CBC_KEYS {
  BYTES cipher_key;
  BYTES iv;
};

// This step runs the engine's own code, not OpenSSL, so the CBC comparisons can't show a change in
// it; the pinned CBC ciphertext and digest can.
BYTES gen_ke(const BYTES& kd) {
  BYTES ke(32);
  PGM_AES::gen_ke_from_kd(ke.data(), kd.data(), 256);
  return ke;
}

BYTES reordered(const LAYOUT::BYTE_REORDERING& order, const BYTES& in) {
  BYTES out(in.size());
  LAYOUT::reorder(order, in.data(), out.data(), in.size());
  return out;
}

// The CBC derivation with the independent AES in place of the library's.
CBC_KEYS cbc_keys(const BYTES& info) {
  // The order of the steps is fixed: the first key decrypts the captured blocks into the material
  // for the cipher key, and the cipher key in turn decrypts the IV block.
  const BYTES first_key = gen_ke(reordered(LAYOUT::CBC_KEY_ORDER, slice(KEY, 0, 32)));
  BYTES captured(32);
  std::uint64_t state = LAYOUT::cbc_key_seed(info.data());
  for (int i = 0; i < 4; ++i) {
    // The register runs on from one capture to the next without a new seed, so each step count is
    // relative to the capture before it.
    state = register_steps(state, LAYOUT::CBC_KEY_CAPTURE_STEPS[i]);
    LAYOUT::place_cbc_key_capture(state, i, captured.data());
  }
  const BYTES derived = reordered(LAYOUT::CBC_KEY_BLOCK_ORDER, captured);
  const BYTES cipher_key = gen_ke(ecb256_decrypt(first_key, derived));

  BYTES iv_block(16);
  // The IV has its own seed from the same info bytes; it does not continue the key's register.
  state = LAYOUT::cbc_iv_seed(info.data());
  for (int i = 0; i < 2; ++i) {
    state = register_steps(state, LAYOUT::CBC_IV_CAPTURE_STEPS[i]);
    LAYOUT::place_cbc_iv_capture(state, i, iv_block.data());
  }
  const BYTES iv = reordered(LAYOUT::CBC_IV_ORDER, ecb256_decrypt(cipher_key, reordered(LAYOUT::CBC_IV_BLOCK_ORDER, iv_block)));
  return {cipher_key, iv};
}

// C_i = R(AES-256(R(P_i ^ C_i-1))) is CBC over the byte-reversed blocks with the reversed IV.
BYTES cbc_expected(const BYTES& info, const BYTES& padded_input) {
  const CBC_KEYS keys = cbc_keys(info);
  // Reversing bytes within a block distributes over XOR, so reversing the input and the IV gives
  // ordinary CBC, and reversing its output gives back C_i.
  return reversed_blocks(evp(EVP_aes_256_cbc(), true, keys.cipher_key, reversed_blocks(keys.iv), reversed_blocks(padded_input)));
}

// The bit count covers whole blocks, not the input's length: 100 bits in give 128 bits out. The
// canary check catches a write past the last block.
void expect_output(const RESULT& r, const BYTES& expected, const std::string& what) {
  EXPECT_EQ(r.code, 0) << what;
  EXPECT_EQ(r.out_bits, 8 * expected.size()) << what;
  EXPECT_EQ(slice(r.out, 0, expected.size()), expected) << what;
  EXPECT_TRUE(untouched_from(r.out, expected.size())) << what;
}

TEST(NvAesModesTest, CounterMode128AgainstIndependentAes) {
  const struct {
    const char* what;
    AES_FLAGS flags;
    AES_DWORD in_bits;
    std::uint32_t low, high;
  } cases[] = {
      {"direct key, one block", 0x17, 128, 0, 0},
      {"derived key (0x7), 100 bits", 0x7, 100, 5, 0},
      {"derived key (0x5), 1000 bits", 0x5, 1000, 0x12345678, 9},
      {"low half carries into the high half", 0x17, 480, 0xFFFFFFFE, 1},
      {"the 64-bit counter wraps to 0", 0x14, 384, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  // At 480 bits four blocks are made, enough for the carry at the third; at 384 bits the counter
  // runs from all ones to 0 and then 1.
  for (const auto& c : cases) {
    const std::size_t blocks = blocks_of(c.in_bits);
    const RESULT r = run(INPUT, c.in_bits, KEY, 128, iv_of(c.low, c.high), 64, c.flags, 16 * blocks);
    expect_output(r, xor_bytes(padded(INPUT, c.in_bits), ctr128_keystream(c.flags, c.low, c.high, blocks)), c.what);
  }
}

TEST(NvAesModesTest, CounterMode256AgainstIndependentAes) {
  // All four settings of bits 0 and 1 beside the mode bit 0x4, so each part of the counter block
  // is tried from the IV and from the register.
  const AES_FLAGS flag_words[] = {0x4, 0x5, 0x6, 0x7};
  for (AES_FLAGS flags : flag_words) {
    for (AES_DWORD in_bits : {128u, 1000u, 1280u}) {
      const std::size_t blocks = blocks_of(in_bits);
      const RESULT r = run(INPUT, in_bits, KEY, 256, IV, 64, flags, 16 * blocks);
      expect_output(r, xor_bytes(padded(INPUT, in_bits), ctr256_keystream(flags, IV, blocks)),
                    "flags " + std::to_string(flags) + ", " + std::to_string(in_bits) + " bits");
    }
  }
}

// A 100-bit input is one block whose 28 bits above the input are 1 before encryption. The
// input's own bits there are 0, so only the padding can set them.
TEST(NvAesModesTest, HundredBitInputPadsWithOnes) {
  BYTES in = slice(INPUT, 0, 13);
  // Bits 96 to 99 of the input are the low half of byte 12. Its high half is 0 here, so padding
  // must turn 0x05 into 0xF5 and add three bytes of 0xFF, 4 + 24 = 28 bits.
  in[12] = 0x05;
  BYTES plain = in;
  plain[12] = 0xF5;
  plain.insert(plain.end(), {0xFF, 0xFF, 0xFF});
  expect_output(run(in, 100, KEY, 128, iv_of(1, 2), 64, 0x17, 16),
                xor_bytes(plain, ctr128_keystream(0x17, 1, 2, 1)), "128-bit key");
  expect_output(run(in, 100, KEY, 256, IV, 64, 0x7, 16), xor_bytes(plain, ctr256_keystream(0x7, IV, 1)),
                "256-bit key");
  expect_output(run(in, 100, KEY, 256, IV, 128, 0x8, 16), cbc_expected(IV, plain), "CBC");
}

TEST(NvAesModesTest, CbcModeAgainstIndependentAes) {
  // Variants of the 16 info bytes from which both CBC seeds are made, each differing from IV in
  // the named bytes at most.
  BYTES top_bit_clear = IV, top_bit_set = IV, no_key_seed = IV;
  top_bit_clear[7] &= 0x7F;
  top_bit_set[7] |= 0x80;
  no_key_seed[8] = no_key_seed[9] = 0;
  const struct {
    const char* what;
    BYTES info;
  } infos[] = {{"byte 7 top bit clear", top_bit_clear}, {"byte 7 top bit set", top_bit_set}, {"bytes 8, 9 zero", no_key_seed}};
  for (const auto& info : infos) {
    for (AES_DWORD in_bits : {0u, 100u, 384u, 1000u}) {
      // The minimum of one block matters at 0 bits, where CBC still encrypts a block of 0xFF
      // bytes.
      const BYTES plain = padded(INPUT, in_bits, 1);
      const RESULT r = run(INPUT, in_bits, KEY, 256, info.info, 128, 0x8, plain.size());
      expect_output(r, cbc_expected(info.info, plain), std::string(info.what) + ", " + std::to_string(in_bits) + " bits");
    }
  }
  // Only bits 2 and 3 choose the mode: CBC ignores the others.
  const BYTES plain = padded(INPUT, 384, 1);
  // 0x1B & 0xC is 0x8, so the extra bits 0, 1 and 4 must leave the result as it is for 0x8.
  expect_output(run(INPUT, 384, KEY, 256, IV, 128, 0x1B, plain.size()), cbc_expected(IV, plain), "flags 0x1B");
}

TEST(NvAesModesTest, CbcEmptyInputIsOneBlockOfOnes) {
  const RESULT r = run({}, 0, KEY, 256, IV, 128, 0x8, 16);
  expect_output(r, cbc_expected(IV, BYTES(16, 0xFF)), "empty input");
}

// The two key sizes answer differently: 128 bits return code 11, while 256 bits succeed with a bit
// count of 0. In both cases the whole buffer is canary and must stay so.
TEST(NvAesModesTest, EmptyCounterModeInputWritesNothing) {
  const RESULT r128 = run({}, 0, KEY, 128, IV, 64, 0x17, 0);
  EXPECT_EQ(r128.code, 11);
  EXPECT_TRUE(untouched_from(r128.out, 0));
  const RESULT r256 = run({}, 0, KEY, 256, IV, 64, 0x7, 0);
  EXPECT_EQ(r256.code, 0);
  EXPECT_EQ(r256.out_bits, 0u);
  EXPECT_TRUE(untouched_from(r256.out, 0));
}

TEST(NvAesModesTest, FlagWordsWithoutAModeReturnTen) {
  // Masked with 0xC, these words give 0 or 0xC, so neither 0x4 nor 0x8 is selected alone.
  for (AES_FLAGS flags : {0x1ull, 0x3ull, 0xCull, 0xDull, 0x10ull, 0x13ull, 0x1Cull, 0xF0ull}) {
    for (AES_DWORD n_key_bits : {128u, 256u}) {
      const RESULT r = run(INPUT, 256, KEY, n_key_bits, IV, 64, flags, 32);
      EXPECT_EQ(r.code, 10) << flags;
      // The value run puts there before the call, so the bit count was not written.
      EXPECT_EQ(r.out_bits, 0xDEADBEEFu) << flags;
      EXPECT_TRUE(untouched_from(r.out, 0)) << flags;
    }
  }
}

// Above 0xFFFFFF80 bits the 32-bit output bit count would wrap; the call must not read the
// (here tiny) input or write anything.
TEST(NvAesModesTest, InputsTooLongForTheBitCountReturnEleven) {
  const struct {
    AES_FLAGS flags;
    AES_DWORD n_key_bits, n_iv_bits;
  } modes[] = {{0x17, 128, 64}, {0x7, 256, 64}, {0x8, 256, 128}};
  for (const auto& m : modes) {
    // 0xFFFFFF80 is the largest multiple of 128 that fits in 32 bits; one bit more rounds up to
    // 2^32, which would read as 0.
    for (AES_DWORD in_bits : {0xFFFFFF81u, 0xFFFFFFFFu}) {
      const RESULT r = run(slice(INPUT, 0, 16), in_bits, KEY, m.n_key_bits, IV, m.n_iv_bits, m.flags, 16);
      EXPECT_EQ(r.code, 11) << m.flags << " " << in_bits;
      EXPECT_TRUE(untouched_from(r.out, 0)) << m.flags << " " << in_bits;
    }
  }
}

// The destructor must not reseed the process's pseudo-random generator from key material.
TEST(NvAesModesTest, LeavesThePseudoRandomGeneratorAlone) {
  // The same seed gives the same first number, so any reseeding or draw during the run would shift
  // the second one. The run includes the engine's destructor.
  std::srand(12345);
  const int expected = std::rand();
  std::srand(12345);
  ASSERT_EQ(run(INPUT, 256, KEY, 128, IV, 64, 0x7, 32).code, 0);
  EXPECT_EQ(std::rand(), expected);
}

// The implementer's constants pinned: one ciphertext per flag word the writer library passes.
TEST(NvAesModesTest, GoldenVectors) {
  const struct {
    AES_FLAGS flags;
    AES_DWORD n_key_bits, n_iv_bits;
    const char* ciphertext;
  } cases[] = {
      {0x17, 128, 64,
       "0d12f6676b46202dcc975a6c7a244081305ba61625e83e74"
       "0c947dfb47fc9dc644060c548d934b929115f8d6eb39f1ea"},
      {0x7, 128, 64,
       "3336e18c022ade0fe0d942834e78895a304bf9fba791ac59"
       "d8ae3f89578c5d61ecbf73b1623e10d88acb6cbb56c534c7"},
      {0x7, 256, 64,
       "090fa497dddceb12cc2bf5bf76e686a5814361f534a57929"
       "025e11916022d29c7853a340d9c45497315ea0d08f40ba8c"},
      {0x5, 256, 64,
       "9eaa0a2991ef23ffce34e2c522a4429527a084f735f2ba55"
       "09c72f514f897236b595c9c63c4d4de7838a2afe41bfd02b"},
      {0x8, 256, 128,
       "6e38f1d0f6c6042aa41e2669245716c0dcc66fe0504c5561"
       "8d6ca736e4010e0a008f0374aaf1d519dbb57493366a4322"},
  };
  for (const auto& c : cases) {
    // 300 bits round up to 3 blocks, hence 48 bytes or 96 hex digits for each row.
    const RESULT r = run(INPUT, 300, KEY, c.n_key_bits, IV, c.n_iv_bits, c.flags, 48);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(to_hex(slice(r.out, 0, 48)), c.ciphertext) << c.flags << " " << c.n_key_bits;
  }
}

// The 256-bit modes pinned over an input long enough to span several 64 KiB working chunks: an
// odd number of blocks (8195, two chunks and three blocks) whose last block holds 77 bits, the
// last of its bytes partial. One SHA-256 of the whole output per flag word.
TEST(NvAesModesTest, GoldenDigestsAcrossChunks) {
  // 64 KiB holds 4096 blocks, and 2 * 4096 + 3 = 8195. The last 77 bits fill 9 bytes and 5 bits of
  // a tenth.
  const AES_DWORD in_bits = 128 * 8194 + 77;
  const std::size_t out_bytes = 16 * blocks_of(in_bits);
  const BYTES in = random_bytes((in_bits + 7) / 8, 21);
  const struct {
    AES_FLAGS flags;
    AES_DWORD n_iv_bits;
    const char* sha256;
  } cases[] = {
      {0x7, 64, "0fab5d4e071d92461b76c854089fceed56e1bc0adca0041ece64e3178d2f5af5"},
      {0x5, 64, "bd8d85f0a187ffd1d7f2ea6a34f42f4fcb0c12bbdee289d657e127ee6d802fa2"},
      {0x8, 128, "b87c52534ef4bd1c5369091b66a667d81b6550455ea920cdcad4029204c94a1a"},
  };
  for (const auto& c : cases) {
    const RESULT r = run(in, in_bits, KEY, 256, IV, c.n_iv_bits, c.flags, out_bytes);
    EXPECT_EQ(r.code, 0) << c.flags;
    EXPECT_EQ(r.out_bits, 8 * out_bytes) << c.flags;
    EXPECT_TRUE(untouched_from(r.out, out_bytes)) << c.flags;
    BYTES digest(SHA256_DIGEST_LENGTH);
    // Only the output proper is hashed; the canary tail is checked separately above.
    SHA256(r.out.data(), out_bytes, digest.data());
    EXPECT_EQ(to_hex(digest), c.sha256) << c.flags;
  }
}

TEST(NvAesDeathTest, BrokenPreconditionsAbortWithTheirText) {
  // Static so that the lambdas without captures can reach them.
  static BYTES in(16), out(32), kd(32), ke(32);
  static AES_DWORD bits = 0;
  const auto call = [](const AES_BYTE* i, AES_BYTE* o, AES_DWORD* b, const AES_BYTE* k, AES_DWORD nk,
                       const AES_BYTE* v, AES_DWORD nv, AES_FLAGS f) {
    PGM_AES aes;
    aes.do_something(i, o, 128, b, k, nk, v, nv, f);
  };
  // Calls the CBC method directly to reach its own checks: through do_something, a null IV stops
  // earlier, at the "iv" text.
  const auto cbc = [](AES_DWORD* b, AES_DWORD nk, const AES_BYTE* v, AES_DWORD nv) {
    PGM_AES aes;
    aes.do_aes_cbc_mode(in.data(), out.data(), 128, b, KEY.data(), nk, v, nv, 0x8);
  };
  // The texts contain __null because GCC and Clang define NULL that way. Each row breaks one
  // condition, so that the abort can be matched to its check.
  const struct {
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {[&] { call(nullptr, out.data(), &bits, KEY.data(), 128, IV.data(), 64, 0x17); }, "in_data != __null"},
      {[&] { call(in.data(), nullptr, &bits, KEY.data(), 128, IV.data(), 64, 0x17); }, "out_ptr != __null"},
      {[&] { call(in.data(), out.data(), &bits, nullptr, 128, IV.data(), 64, 0x17); }, "key != __null"},
      {[&] { call(in.data(), out.data(), &bits, KEY.data(), 192, IV.data(), 64, 0x17); },
       "(n_key_bits == 128) || (n_key_bits == 256)"},
      {[&] { call(in.data(), out.data(), &bits, KEY.data(), 128, nullptr, 64, 0x17); }, "iv != __null"},
      {[&] { call(in.data(), out.data(), &bits, KEY.data(), 128, IV.data(), 0, 0x17); }, "n_iv_bits != 0"},
      {[&] { call(in.data(), out.data(), &bits, KEY.data(), 128, IV.data(), 64, 0); }, "flags != 0"},
      {[&] { call(in.data(), out.data(), &bits, KEY.data(), 128, IV.data(), 128, 0x17); }, "n_iv_bits == 64"},
      {[&] { call(in.data(), out.data(), nullptr, KEY.data(), 256, IV.data(), 64, 0x7); }, "out_bit_count != __null"},
      {[&] { call(in.data(), out.data(), &bits, KEY.data(), 128, IV.data(), 128, 0x8); }, "n_key_bits == 256"},
      {[&] { cbc(nullptr, 256, IV.data(), 128); }, "out_bit_count != __null"},
      {[&] { cbc(&bits, 256, nullptr, 128); }, "info != __null"},
      {[&] { cbc(&bits, 256, IV.data(), 64); }, "n_info_bits == 128"},
      {[] { PGM_AES::gen_ke_from_kd(nullptr, kd.data(), 256); }, "ke_key != 0"},
      {[] { PGM_AES::gen_ke_from_kd(ke.data(), nullptr, 256); }, "kd_key != 0"},
      {[] { PGM_AES::gen_ke_from_kd(ke.data(), kd.data(), 128); }, "n_key_bits == 256"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.call(), ::testing::HasSubstr(c.text)) << c.text;
}

}  // namespace
