#include "nvaes_test_support.h"

#include <gtest/gtest.h>

using namespace nvaes_test;

namespace {

struct CORE {
  PGM_AES aes;
  AES_DWORD rk[128] = {};
};

// FIPS-197 appendix C.1, with the first and the last round key of its expansion.
TEST(AesCoreTest, Fips197Example) {
  CORE c;
  const BYTES key = from_hex("000102030405060708090a0b0c0d0e0f");
  EXPECT_EQ(c.aes.key_init(c.rk, key.data(), 128), 10);
  EXPECT_EQ(c.rk[0], 0x00010203u);
  EXPECT_EQ(c.rk[3], 0x0c0d0e0fu);
  EXPECT_EQ(c.rk[40], 0x13111d7fu);
  EXPECT_EQ(c.rk[43], 0x4d2b30c5u);
  const BYTES plain = from_hex("00112233445566778899aabbccddeeff");
  BYTES out(16);
  EXPECT_EQ(c.aes.encrypt(c.rk, 10, plain.data(), out.data()), 0);
  EXPECT_EQ(to_hex(out), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(AesCoreTest, MatchesIndependentAesOnRandomBlocks) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    CORE c;
    const BYTES key = random_bytes(16, seed), plain = random_bytes(16, seed + 100);
    c.aes.key_init(c.rk, key.data(), 128);
    BYTES out(16);
    c.aes.encrypt(c.rk, 10, plain.data(), out.data());
    EXPECT_EQ(out, ecb128(key, plain)) << "seed " << seed;
  }
}

// A round count outside 0 to 10 would read the final round key from beyond the schedule.
TEST(AesCoreTest, BadRoundCountsReturnTwoAndWriteZeros) {
  CORE c;
  const BYTES key = random_bytes(16, 3), plain = random_bytes(16, 4);
  c.aes.key_init(c.rk, key.data(), 128);
  for (int rounds : {11, 12, 1000000, -1}) {
    BYTES out(16, 0x77);
    EXPECT_EQ(c.aes.encrypt(c.rk, rounds, plain.data(), out.data()), 2) << rounds;
    EXPECT_EQ(out, BYTES(16, 0)) << rounds;
  }
}

// FIPS-197 appendix A.3: words 52 to 59 of the AES-256 expansion give back the cipher key.
TEST(AesCoreTest, CipherKeyFromLastRoundKeys) {
  const BYTES kd = from_hex("cafaaae3e4d59b349adf6acebd10190dfe4890d1e6188d0b046df344706c631e");
  BYTES ke(32);
  PGM_AES::gen_ke_from_kd(ke.data(), kd.data(), 256);
  EXPECT_EQ(to_hex(ke), "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
}

}  // namespace
