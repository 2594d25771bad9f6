#include "nvaes_test_support.h"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <gtest/gtest.h>

using namespace nvaes_test;

namespace {

// One wrapped crypto library function: while armed, its calls are counted and the fail_at-th
// (counted from 1; 0 for none) fails.
struct INJECTION {
  int calls = 0;
  int fail_at = 0;
};
INJECTION g_context_new, g_cipher_update;
bool g_armed = false;

bool fails_now(INJECTION& injection) { return g_armed && ++injection.calls == injection.fail_at; }

template <class FUNCTION>
FUNCTION next_definition(const char* name) {
  return reinterpret_cast<FUNCTION>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// These definitions take the place of the crypto library's for the whole test program, the key
// library included (hence visible); unarmed, they pass every call through.
#define INTERPOSED extern "C" __attribute__((visibility("default")))

INTERPOSED EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() {
  static const auto next = next_definition<EVP_CIPHER_CTX* (*)()>("EVP_CIPHER_CTX_new");
  return fails_now(g_context_new) ? nullptr : next();
}

INTERPOSED int EVP_CipherUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* out_len, const unsigned char* in,
                                int in_len) {
  using UPDATE = int (*)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int);
  static const auto next = next_definition<UPDATE>("EVP_CipherUpdate");
  return fails_now(g_cipher_update) ? 0 : next(ctx, out, out_len, in, in_len);
}

namespace {

const BYTES KEY = random_bytes(64, 31);
const BYTES IV = random_bytes(16, 32);
// Two 64 KiB chunks and one block more, so the mode's own cipher runs three times.
constexpr AES_DWORD IN_BITS = 128 * 8193;
const BYTES INPUT = random_bytes(IN_BITS / 8, 33);

const struct MODE {
  const char* name;
  AES_FLAGS flags;
  AES_DWORD n_iv_bits;
} MODES[] = {{"counter mode 0x7", 0x7, 64}, {"CBC mode", 0x8, 128}};

RESULT run_failing(const MODE& mode, INJECTION& injection, int fail_at) {
  injection = INJECTION{0, fail_at};
  g_armed = true;
  RESULT r = run(INPUT, IN_BITS, KEY, 256, IV, mode.n_iv_bits, mode.flags, IN_BITS / 8);
  g_armed = false;
  return r;
}

int calls_made(const MODE& mode, INJECTION& injection) {
  EXPECT_EQ(run_failing(mode, injection, 0).code, 0) << mode.name;
  return injection.calls;
}

// Every context is made and keyed before the first output byte.
TEST(NvAesCipherFailureTest, AFailedContextAllocationReturnsElevenAndWritesNothing) {
  for (const MODE& mode : MODES) {
    const int contexts = calls_made(mode, g_context_new);
    ASSERT_GE(contexts, 2) << mode.name;  // a derivation's and the mode's own
    for (int k = 1; k <= contexts; ++k) {
      const RESULT r = run_failing(mode, g_context_new, k);
      EXPECT_EQ(r.code, 11) << mode.name << ", context " << k;
      EXPECT_TRUE(untouched_from(r.out, 0)) << mode.name << ", context " << k;
    }
  }
}

TEST(NvAesCipherFailureTest, AFailedCipherCallReturnsEleven) {
  for (const MODE& mode : MODES) {
    const int updates = calls_made(mode, g_cipher_update);
    ASSERT_GE(updates, 4) << mode.name;  // the derivations', then one per chunk
    for (int k = 1; k <= updates; ++k)
      EXPECT_EQ(run_failing(mode, g_cipher_update, k).code, 11) << mode.name << ", call " << k;
  }
}

}  // namespace
