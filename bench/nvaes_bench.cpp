// Encrypts 64 MiB per iteration in each mode the writer library passes.

#include "pgmio_non_vol_encryption.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <new>
#include <vector>

namespace {

// Measures encryption throughput by running the same patterned buffer through a new cipher object
// per iteration, once for each registered combination of flags, key length and IV length.
constexpr std::size_t INPUT_BYTES = 64u << 20;

struct MODE {
  AES_FLAGS flags;
  AES_DWORD n_key_bits;
  AES_DWORD n_iv_bits;
};

void encrypt_64_mib(benchmark::State& state, MODE mode) {
  // The key buffer is larger than needed: the longest key passed, 256 bits, reads 32 of its 64
  // bytes.
  std::vector<AES_BYTE> in(INPUT_BYTES), out(INPUT_BYTES), key(64), iv(16);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = AES_BYTE(i * 131 + 7);
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = AES_BYTE(i * 29 + 3);
  for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = AES_BYTE(i * 17 + 1);
  for (auto _ : state) {
    // Placement new gives each iteration a newly constructed object without a heap allocation,
    // hence the explicit destructor call below.
    alignas(PGM_AES) unsigned char storage[sizeof(PGM_AES)];
    PGM_AES* aes = new (storage) PGM_AES;
    AES_DWORD out_bits = 0;
    // Lengths are in bits: 8 * 67,108,864 = 536,870,912, which still fits in 32 bits.
    const PGM_AES_ERROR_CODE code = aes->do_something(in.data(), out.data(), AES_DWORD(8 * INPUT_BYTES), &out_bits,
                                                      key.data(), mode.n_key_bits, iv.data(), mode.n_iv_bits, mode.flags);
    aes->~PGM_AES();
    if (code != 0) state.SkipWithError("encryption failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(INPUT_BYTES));
}

BENCHMARK_CAPTURE(encrypt_64_mib, ctr128_direct_0x17, MODE{0x17, 128, 64})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encrypt_64_mib, ctr256_0x7, MODE{0x7, 256, 64})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encrypt_64_mib, ctr256_0x5, MODE{0x5, 256, 64})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encrypt_64_mib, cbc256_0x8, MODE{0x8, 256, 128})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
