#include "pgmio_non_vol_encryption.h"

#include "pgmio_check.h"
#include "pgmio_lfsr.h"
#include "pgmio_nvaes_layout.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

struct PGM_AES_KEY {
  AES_BYTE m_flag;
  std::int32_t m_rounds;
  AES_DWORD* m_rk;
};

namespace {

namespace LAYOUT = PGMIO_NVAES_LAYOUT;

enum : PGM_AES_ERROR_CODE { SUCCESS = 0, BAD_ROUND_COUNT = 2, NO_MODE = 10, NO_MEMORY = 11 };

constexpr std::size_t BLOCK = 16;
// The 256-bit modes hand the crypto library this many blocks (64 KiB) per call.
constexpr std::uint64_t CHUNK_BLOCKS = 4096;
constexpr std::size_t RK_BYTES = 512;
constexpr AES_FLAGS MODE_MASK = 0xC, CTR_MODE = 0x4, CBC_MODE = 0x8;
constexpr AES_FLAGS CTR_LOWER_FROM_REGISTER = 0x1, CTR_UPPER_FROM_REGISTER = 0x2, CTR_DIRECT_KEY = 0x10;
// Above this the 32-bit output bit count (128 per block) would wrap.
constexpr AES_DWORD MAX_IN_BITS = 0xFFFFFF80;

// ---- The own AES-128 core's tables (FIPS-197), built at compile time from the field ----

constexpr AES_BYTE xtime(AES_BYTE a) { return AES_BYTE((a << 1) ^ ((a & 0x80) ? 0x1B : 0)); }

constexpr AES_BYTE gf_mul(AES_BYTE a, AES_BYTE b) {
  AES_BYTE product = 0;
  for (; b != 0; b >>= 1, a = xtime(a))
    if (b & 1) product ^= a;
  return product;
}

constexpr AES_BYTE rotl8(AES_BYTE b, int by) { return AES_BYTE((b << by) | (b >> (8 - by))); }

constexpr AES_BYTE sbox_entry(AES_BYTE x) {
  AES_BYTE inverse = 1;  // x^254, the multiplicative inverse (0 for 0)
  for (int i = 0; i < 254; ++i) inverse = gf_mul(inverse, x);
  return AES_BYTE(inverse ^ rotl8(inverse, 1) ^ rotl8(inverse, 2) ^ rotl8(inverse, 3) ^ rotl8(inverse, 4) ^ 0x63);
}

struct AES_TABLES {
  AES_BYTE te4[256];       // the S-box, for the last round and the key expansion
  AES_DWORD te[4][256];    // Te0 to Te3: S-box and MixColumns of one byte, rotated per row
  AES_BYTE rcon[10];
};

constexpr AES_DWORD rotr32(AES_DWORD w, int by) { return by == 0 ? w : (w >> by) | (w << (32 - by)); }

constexpr AES_TABLES make_tables() {
  AES_TABLES t{};
  for (int x = 0; x < 256; ++x) {
    const AES_BYTE s = sbox_entry(AES_BYTE(x));
    t.te4[x] = s;
    const AES_DWORD te0 = (AES_DWORD(xtime(s)) << 24) | (AES_DWORD(s) << 16) | (AES_DWORD(s) << 8) | AES_BYTE(xtime(s) ^ s);
    for (int r = 0; r < 4; ++r) t.te[r][x] = rotr32(te0, 8 * r);
  }
  AES_BYTE rc = 1;
  for (int i = 0; i < 10; ++i, rc = xtime(rc)) t.rcon[i] = rc;
  return t;
}

constexpr AES_TABLES TABLES = make_tables();
constexpr const AES_DWORD* TE0 = TABLES.te[0];
constexpr const AES_DWORD* TE1 = TABLES.te[1];
constexpr const AES_DWORD* TE2 = TABLES.te[2];
constexpr const AES_DWORD* TE3 = TABLES.te[3];
constexpr const AES_BYTE* TE4 = TABLES.te4;
static_assert(TABLES.te4[0x00] == 0x63 && TABLES.te4[0x53] == 0xED && TABLES.te4[0xFF] == 0x16, "S-box");
static_assert(TABLES.te[0][0x00] == 0xC66363A5, "Te0");
static_assert(TABLES.rcon[9] == 0x36, "rcon");

AES_DWORD load_be32(const AES_BYTE* p) {
  return (AES_DWORD(p[0]) << 24) | (AES_DWORD(p[1]) << 16) | (AES_DWORD(p[2]) << 8) | p[3];
}

void store_be32(AES_DWORD w, AES_BYTE* p) {
  p[0] = AES_BYTE(w >> 24);
  p[1] = AES_BYTE(w >> 16);
  p[2] = AES_BYTE(w >> 8);
  p[3] = AES_BYTE(w);
}

AES_DWORD sub_word(AES_DWORD w) {
  return (AES_DWORD(TE4[w >> 24]) << 24) | (AES_DWORD(TE4[(w >> 16) & 0xFF]) << 16) |
         (AES_DWORD(TE4[(w >> 8) & 0xFF]) << 8) | TE4[w & 0xFF];
}

AES_DWORD rot_word(AES_DWORD w) { return (w << 8) | (w >> 24); }

// One output column of the final round: SubBytes and ShiftRows, without MixColumns.
AES_DWORD last_round_column(AES_DWORD a, AES_DWORD b, AES_DWORD c, AES_DWORD d) {
  return (AES_DWORD(TE4[a >> 24]) << 24) ^ (AES_DWORD(TE4[(b >> 16) & 0xFF]) << 16) ^
         (AES_DWORD(TE4[(c >> 8) & 0xFF]) << 8) ^ TE4[d & 0xFF];
}

// ---- Buffers that hold key material: wiped before their storage is released ----

template <std::size_t N>
struct SECRET_BYTES {
  AES_BYTE bytes[N];
  SECRET_BYTES() = default;
  SECRET_BYTES(const SECRET_BYTES&) = delete;
  ~SECRET_BYTES() { OPENSSL_cleanse(bytes, N); }
};

// A working buffer of whole blocks sized at run time, for keystream or plaintext.
class SECRET_BLOCKS {
 public:
  explicit SECRET_BLOCKS(std::size_t n_blocks) : m_n_bytes(BLOCK * n_blocks), m_bytes(new AES_BYTE[m_n_bytes]) {}
  SECRET_BLOCKS(const SECRET_BLOCKS&) = delete;
  ~SECRET_BLOCKS() { OPENSSL_cleanse(m_bytes.get(), m_n_bytes); }
  AES_BYTE* block(std::size_t j) { return m_bytes.get() + BLOCK * j; }

 private:
  std::size_t m_n_bytes;
  std::unique_ptr<AES_BYTE[]> m_bytes;
};

// ---- AES-256 through the crypto library's cipher interface ----

// A crypto library call that failed (not expected with valid keys); reported like a failed
// allocation.
struct CIPHER_FAILURE {};

enum class DIRECTION { DECRYPT = 0, ENCRYPT = 1 };

// One keyed cipher context without padding. In CBC mode the chain carries from one run to the
// next, so a whole input goes through one context chunk by chunk. Freeing the context wipes its
// key schedule.
class AES256 {
 public:
  AES256(const EVP_CIPHER* cipher, DIRECTION direction, const AES_BYTE* key, const AES_BYTE* iv = nullptr)
      : m_ctx(EVP_CIPHER_CTX_new()) {
    if (m_ctx == nullptr) throw std::bad_alloc();
    if (EVP_CipherInit_ex(m_ctx, cipher, nullptr, key, iv, int(direction)) != 1 ||
        EVP_CIPHER_CTX_set_padding(m_ctx, 0) != 1) {
      EVP_CIPHER_CTX_free(m_ctx);
      throw CIPHER_FAILURE();
    }
  }
  AES256(const AES256&) = delete;
  ~AES256() { EVP_CIPHER_CTX_free(m_ctx); }

  // n_blocks at most a chunk; in and out may be the same buffer.
  void run(const AES_BYTE* in, AES_BYTE* out, std::size_t n_blocks) {
    const int n_bytes = int(BLOCK * n_blocks);
    int written = 0;
    if (EVP_CipherUpdate(m_ctx, out, &written, in, n_bytes) != 1 || written != n_bytes) throw CIPHER_FAILURE();
  }

 private:
  EVP_CIPHER_CTX* m_ctx;
};

// The derivations' single-pass ECB encryptions and decryptions of one or two blocks.
void ecb256(DIRECTION direction, const AES_BYTE* key, const AES_BYTE* in, AES_BYTE* out, std::size_t n_blocks) {
  AES256(EVP_aes_256_ecb(), direction, key).run(in, out, n_blocks);
}

// ---- The padded input, read one block at a time ----

// The input seen as ceil(n / 128) blocks over 0xFF: full blocks are read in place and only the
// last partial one is assembled in a local copy, so no copy of the whole input is made.
class PADDED_INPUT {
 public:
  PADDED_INPUT(const AES_BYTE* in, AES_DWORD n_bits) : m_in(in), m_n_bits(n_bits) {}

  std::uint64_t blocks() const { return (std::uint64_t(m_n_bits) + 127) / 128; }

  const AES_BYTE* block(std::uint64_t k) {
    const std::uint64_t first_byte = BLOCK * k;
    const std::uint64_t full_bytes = m_n_bits / 8;
    if (first_byte + BLOCK <= full_bytes) return m_in + first_byte;
    std::memset(m_tail, 0xFF, BLOCK);
    const std::size_t n_copied = std::size_t(full_bytes - first_byte);
    std::memcpy(m_tail, m_in + first_byte, n_copied);
    const unsigned loose_bits = m_n_bits % 8;
    if (loose_bits != 0) m_tail[n_copied] = AES_BYTE(m_in[full_bytes] | (0xFF << loose_bits));
    return m_tail;
  }

 private:
  const AES_BYTE* m_in;
  AES_DWORD m_n_bits;
  AES_BYTE m_tail[BLOCK];
};

AES_DWORD bits_of(std::uint64_t blocks) { return AES_DWORD(128 * blocks); }

std::size_t chunk_blocks(std::uint64_t blocks) { return std::size_t(std::min(blocks, CHUNK_BLOCKS)); }

// Calls visit(first block, block count) for each chunk of blocks 0 to blocks - 1, in order.
template <class VISIT>
void for_each_chunk(std::uint64_t blocks, VISIT visit) {
  for (std::uint64_t first = 0; first < blocks; first += CHUNK_BLOCKS) visit(first, chunk_blocks(blocks - first));
}

// ---- The 64-bit shift register of the derivations ----

class REGISTER64 {
 public:
  explicit REGISTER64(std::uint64_t seed) : m_lfsr(LAYOUT::REGISTER_N_TAPS, LAYOUT::REGISTER_TAPS, seed_bytes(seed)) {}
  std::uint64_t state() { return LAYOUT::load_le64(m_lfsr.get_state()); }
  void step(unsigned long count) { m_lfsr.step(count); }

 private:
  const AES_BYTE* seed_bytes(std::uint64_t seed) {
    LAYOUT::store_le64(seed, m_seed);
    return m_seed;
  }
  AES_BYTE m_seed[8];
  LFSR_NS::LFSR m_lfsr;
};

// Both work on local copies, so the compiler may use whole words although the pointers may alias.
void xor_block(const AES_BYTE* a, const AES_BYTE* b, AES_BYTE* out) {
  AES_BYTE x[BLOCK], y[BLOCK];
  std::memcpy(x, a, BLOCK);
  std::memcpy(y, b, BLOCK);
  for (std::size_t j = 0; j < BLOCK; ++j) x[j] ^= y[j];
  std::memcpy(out, x, BLOCK);
}

// Each half byte-swapped, then the halves exchanged: the same on either byte order.
void reverse_block(const AES_BYTE* in, AES_BYTE* out) {
  std::uint64_t first, second;
  std::memcpy(&first, in, 8);
  std::memcpy(&second, in + 8, 8);
  first = __builtin_bswap64(first);
  second = __builtin_bswap64(second);
  std::memcpy(out, &second, 8);
  std::memcpy(out + 8, &first, 8);
}

// ---- Counter mode, 256-bit key ----

void ctr256_counter_block(REGISTER64& reg, const AES_BYTE* iv, AES_FLAGS flags, AES_BYTE* block) {
  const std::uint64_t iv_value = LAYOUT::ctr256_iv_value(iv);
  const std::uint64_t state = reg.state();
  LAYOUT::place_ctr256_lower((flags & CTR_LOWER_FROM_REGISTER) ? state : iv_value, block);
  LAYOUT::place_ctr256_upper((flags & CTR_UPPER_FROM_REGISTER) ? state : iv_value, block);
}

// Each output block is the input block XOR the encryption of its counter block, so a chunk's
// counter blocks are encrypted in one call.
PGM_AES_ERROR_CODE ctr_mode_256(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                AES_DWORD* out_bit_count, const AES_BYTE* key, const AES_BYTE* iv, AES_FLAGS flags) {
  SECRET_BYTES<32> working_key;
  ecb256(DIRECTION::ENCRYPT, key, key + 32, working_key.bytes, 2);
  AES256 cipher(EVP_aes_256_ecb(), DIRECTION::ENCRYPT, working_key.bytes);

  REGISTER64 reg(LAYOUT::ctr256_seed(iv));
  PADDED_INPUT input(in_data, in_bit_count);
  SECRET_BLOCKS keystream(chunk_blocks(input.blocks()));
  for_each_chunk(input.blocks(), [&](std::uint64_t first, std::size_t n_blocks) {
    for (std::size_t j = 0; j < n_blocks; ++j) {
      ctr256_counter_block(reg, iv, flags, keystream.block(j));
      reg.step(LAYOUT::CTR256_STEPS_PER_BLOCK);
    }
    cipher.run(keystream.block(0), keystream.block(0), n_blocks);
    for (std::size_t j = 0; j < n_blocks; ++j)
      xor_block(input.block(first + j), keystream.block(j), out_ptr + BLOCK * (first + j));
  });
  *out_bit_count = bits_of(input.blocks());
  return SUCCESS;
}

// ---- CBC mode: the derivation of the cipher key and the IV ----

// The first derived block: four captures of the key register, reordered.
void cbc_derived_key_block(const AES_BYTE* info, AES_BYTE* derived) {
  REGISTER64 reg(LAYOUT::cbc_key_seed(info));
  AES_BYTE captured[32];
  for (int i = 0; i < 4; ++i) {
    reg.step(LAYOUT::CBC_KEY_CAPTURE_STEPS[i]);
    LAYOUT::place_cbc_key_capture(reg.state(), i, captured);
  }
  LAYOUT::reorder(LAYOUT::CBC_KEY_BLOCK_ORDER, captured, derived, 32);
}

// Decrypts two blocks with AES-256 and takes the result as the last two round keys.
void cbc_key_from_decryption(const AES_BYTE* cipher_key, const AES_BYTE* in, AES_BYTE* next_key) {
  SECRET_BYTES<32> round_keys;
  ecb256(DIRECTION::DECRYPT, cipher_key, in, round_keys.bytes, 2);
  PGM_AES::gen_ke_from_kd(next_key, round_keys.bytes, 256);
}

void cbc_final_key(const AES_BYTE* key, const AES_BYTE* info, AES_BYTE* final_key) {
  SECRET_BYTES<32> round_keys, first_key;
  LAYOUT::reorder(LAYOUT::CBC_KEY_ORDER, key, round_keys.bytes, 32);
  PGM_AES::gen_ke_from_kd(first_key.bytes, round_keys.bytes, 256);
  AES_BYTE derived[32];
  cbc_derived_key_block(info, derived);
  cbc_key_from_decryption(first_key.bytes, derived, final_key);
}

void cbc_iv(const AES_BYTE* final_key, const AES_BYTE* info, AES_BYTE* iv) {
  REGISTER64 reg(LAYOUT::cbc_iv_seed(info));
  AES_BYTE captured[BLOCK], ordered[BLOCK];
  for (int i = 0; i < 2; ++i) {
    reg.step(LAYOUT::CBC_IV_CAPTURE_STEPS[i]);
    LAYOUT::place_cbc_iv_capture(reg.state(), i, captured);
  }
  LAYOUT::reorder(LAYOUT::CBC_IV_BLOCK_ORDER, captured, ordered, BLOCK);
  SECRET_BYTES<BLOCK> decrypted;
  ecb256(DIRECTION::DECRYPT, final_key, ordered, decrypted.bytes, 1);
  LAYOUT::reorder(LAYOUT::CBC_IV_ORDER, decrypted.bytes, iv, BLOCK);
}

}  // namespace

// ---- PGM_AES ----

static_assert(sizeof(void*) != 8 || sizeof(PGM_AES) == 16, "the caller reserves 16 bytes for PGM_AES");

PGM_AES::PGM_AES() : m_state_word(0), m_key(new (std::nothrow) PGM_AES_KEY{0, 0, nullptr}) {
  PGMIO_REQUIRE(m_key != nullptr, "m_key != __null");
  m_key->m_rk = new (std::nothrow) AES_DWORD[RK_BYTES / sizeof(AES_DWORD)]();
  PGMIO_REQUIRE(m_key->m_rk != nullptr, "m_key->m_rk != __null");
}

// Only the key material is wiped; the process's pseudo-random generator is left alone, since
// reseeding it from round-key words would make every later rand() a function of the key.
PGM_AES::~PGM_AES() {
  OPENSSL_cleanse(m_key->m_rk, RK_BYTES);
  delete[] m_key->m_rk;
  delete m_key;
}

PGM_AES_ERROR_CODE PGM_AES::do_something(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                         AES_DWORD* out_bit_count, const AES_BYTE* key, AES_DWORD n_key_bits,
                                         const AES_BYTE* iv, AES_DWORD n_iv_bits, AES_FLAGS flags) {
  PGMIO_REQUIRE(in_data != nullptr, "in_data != __null");
  PGMIO_REQUIRE(out_ptr != nullptr, "out_ptr != __null");
  PGMIO_REQUIRE(key != nullptr, "key != __null");
  PGMIO_REQUIRE(n_key_bits == 128 || n_key_bits == 256, "(n_key_bits == 128) || (n_key_bits == 256)");
  PGMIO_REQUIRE(iv != nullptr, "iv != __null");
  PGMIO_REQUIRE(n_iv_bits != 0, "n_iv_bits != 0");
  PGMIO_REQUIRE(flags != 0, "flags != 0");
  switch (flags & MODE_MASK) {
    case CTR_MODE:
      return do_aes_ctr_mode(in_data, out_ptr, in_bit_count, out_bit_count, key, n_key_bits, iv, n_iv_bits, flags);
    case CBC_MODE:
      return do_aes_cbc_mode(in_data, out_ptr, in_bit_count, out_bit_count, key, n_key_bits, iv, n_iv_bits, flags);
    default:
      return NO_MODE;
  }
}

// With a 256-bit key and neither 0x1 nor 0x2 set (flag word 0x4), every counter block is the IV's,
// so all blocks share one keystream; an all-zero IV does the same under 0x5 and 0x7, since the
// register then stays zero. The writer library passes neither; the behaviour is kept as it is.
PGM_AES_ERROR_CODE PGM_AES::do_aes_ctr_mode(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                            AES_DWORD* out_bit_count, const AES_BYTE* key, AES_DWORD n_key_bits,
                                            const AES_BYTE* iv, AES_DWORD n_iv_bits, AES_FLAGS flags) {
  PGMIO_REQUIRE(in_data != nullptr, "in_data != __null");
  PGMIO_REQUIRE(out_ptr != nullptr, "out_ptr != __null");
  PGMIO_REQUIRE(out_bit_count != nullptr, "out_bit_count != __null");
  PGMIO_REQUIRE(key != nullptr, "key != __null");
  PGMIO_REQUIRE(n_key_bits == 128 || n_key_bits == 256, "(n_key_bits == 128) || (n_key_bits == 256)");
  PGMIO_REQUIRE(iv != nullptr, "iv != __null");
  PGMIO_REQUIRE(n_iv_bits == 64, "n_iv_bits == 64");
  PGMIO_REQUIRE(flags != 0, "flags != 0");
  if (in_bit_count > MAX_IN_BITS) return NO_MEMORY;
  try {
    if (n_key_bits == 128) return ctr_mode_128(in_data, out_ptr, in_bit_count, out_bit_count, key, iv, flags);
    return ctr_mode_256(in_data, out_ptr, in_bit_count, out_bit_count, key, iv, flags);
  } catch (const std::bad_alloc&) {
    return NO_MEMORY;
  } catch (const CIPHER_FAILURE&) {
    return NO_MEMORY;
  }
}

PGM_AES_ERROR_CODE PGM_AES::ctr_mode_128(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                         AES_DWORD* out_bit_count, const AES_BYTE* key, const AES_BYTE* iv,
                                         AES_FLAGS flags) {
  make_key(0, 128, key, (flags & CTR_DIRECT_KEY) != 0);
  AES_DWORD low = 0, high = 0;
  init_counter(iv, &low, &high);
  if (m_key == nullptr || m_key->m_flag != 0 || in_bit_count == 0) return NO_MEMORY;

  PADDED_INPUT input(in_data, in_bit_count);
  PGM_AES_ERROR_CODE code = SUCCESS;
  SECRET_BYTES<BLOCK> keystream;
  for (std::uint64_t k = 0; k < input.blocks() && code == SUCCESS; ++k) {
    AES_BYTE counter[BLOCK];
    make_counter_array(low, high, counter);
    code = encrypt(m_key->m_rk, m_key->m_rounds, counter, keystream.bytes);
    if (code != SUCCESS) break;
    make_encrypted_bitstream(input.block(k), keystream.bytes, int(BLOCK * k), out_ptr);
    if (++low == 0) ++high;
  }
  *out_bit_count = bits_of(input.blocks());
  return code;
}

PGM_AES_ERROR_CODE PGM_AES::do_aes_cbc_mode(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                            AES_DWORD* out_bit_count, const AES_BYTE* key, AES_DWORD n_key_bits,
                                            const AES_BYTE* info, AES_DWORD n_info_bits, AES_FLAGS flags) {
  PGMIO_REQUIRE(in_data != nullptr, "in_data != __null");
  PGMIO_REQUIRE(out_ptr != nullptr, "out_ptr != __null");
  PGMIO_REQUIRE(out_bit_count != nullptr, "out_bit_count != __null");
  PGMIO_REQUIRE(key != nullptr, "key != __null");
  PGMIO_REQUIRE(n_key_bits == 256, "n_key_bits == 256");
  PGMIO_REQUIRE(info != nullptr, "info != __null");
  PGMIO_REQUIRE(n_info_bits == 128, "n_info_bits == 128");
  PGMIO_REQUIRE(flags != 0, "flags != 0");
  if (in_bit_count > MAX_IN_BITS) return NO_MEMORY;
  try {
    SECRET_BYTES<32> final_key;
    cbc_final_key(key, info, final_key.bytes);
    SECRET_BYTES<BLOCK> iv;  // derived from the key and never written out
    cbc_iv(final_key.bytes, info, iv.bytes);

    // C_i = R(AES(R(P_i ^ C_i-1))) with R the byte reversal, which distributes over XOR: so
    // R(C_i) = AES(R(P_i) ^ R(C_i-1)), plain CBC over the reversed blocks from the reversed IV.
    SECRET_BYTES<BLOCK> reversed_iv;
    reverse_block(iv.bytes, reversed_iv.bytes);
    AES256 cipher(EVP_aes_256_cbc(), DIRECTION::ENCRYPT, final_key.bytes, reversed_iv.bytes);
    PADDED_INPUT input(in_data, in_bit_count);
    const std::uint64_t blocks = input.blocks() == 0 ? 1 : input.blocks();
    SECRET_BLOCKS chunk(chunk_blocks(blocks));
    for_each_chunk(blocks, [&](std::uint64_t first, std::size_t n_blocks) {
      for (std::size_t j = 0; j < n_blocks; ++j) reverse_block(input.block(first + j), chunk.block(j));
      cipher.run(chunk.block(0), chunk.block(0), n_blocks);
      for (std::size_t j = 0; j < n_blocks; ++j) reverse_block(chunk.block(j), out_ptr + BLOCK * (first + j));
    });
    *out_bit_count = bits_of(blocks);
    return SUCCESS;
  } catch (const std::bad_alloc&) {
    return NO_MEMORY;
  } catch (const CIPHER_FAILURE&) {
    return NO_MEMORY;
  }
}

int PGM_AES::key_init(AES_DWORD* rk, const AES_BYTE* key, int n_key_bits) {
  for (int i = 0; i < 4; ++i) rk[i] = load_be32(key + 4 * i);
  if (n_key_bits != 128) return 0;
  for (int r = 0; r < 10; ++r, rk += 4) {
    rk[4] = rk[0] ^ sub_word(rot_word(rk[3])) ^ (AES_DWORD(TABLES.rcon[r]) << 24);
    rk[5] = rk[1] ^ rk[4];
    rk[6] = rk[2] ^ rk[5];
    rk[7] = rk[3] ^ rk[6];
  }
  return 10;
}

// A round count outside 0 to 10 would place the final round key outside the schedule; the block
// is then written as zeros instead of being read from beyond it.
PGM_AES_ERROR_CODE PGM_AES::encrypt(const AES_DWORD* rk, int rounds, const AES_BYTE* in, AES_BYTE* out) {
  if (rounds < 0 || rounds > 10) {
    std::memset(out, 0, BLOCK);
    return BAD_ROUND_COUNT;
  }
  AES_DWORD s0 = load_be32(in) ^ rk[0], s1 = load_be32(in + 4) ^ rk[1];
  AES_DWORD s2 = load_be32(in + 8) ^ rk[2], s3 = load_be32(in + 12) ^ rk[3];
#pragma GCC unroll 9
  for (int r = 1; r <= 9; ++r) {
    const AES_DWORD* k = rk + 4 * r;
    const AES_DWORD t0 = TE0[s0 >> 24] ^ TE1[(s1 >> 16) & 0xFF] ^ TE2[(s2 >> 8) & 0xFF] ^ TE3[s3 & 0xFF] ^ k[0];
    const AES_DWORD t1 = TE0[s1 >> 24] ^ TE1[(s2 >> 16) & 0xFF] ^ TE2[(s3 >> 8) & 0xFF] ^ TE3[s0 & 0xFF] ^ k[1];
    const AES_DWORD t2 = TE0[s2 >> 24] ^ TE1[(s3 >> 16) & 0xFF] ^ TE2[(s0 >> 8) & 0xFF] ^ TE3[s1 & 0xFF] ^ k[2];
    const AES_DWORD t3 = TE0[s3 >> 24] ^ TE1[(s0 >> 16) & 0xFF] ^ TE2[(s1 >> 8) & 0xFF] ^ TE3[s2 & 0xFF] ^ k[3];
    s0 = t0, s1 = t1, s2 = t2, s3 = t3;
  }
  const AES_DWORD* k = rk + 4 * rounds;
  store_be32(last_round_column(s0, s1, s2, s3) ^ k[0], out);
  store_be32(last_round_column(s1, s2, s3, s0) ^ k[1], out + 4);
  store_be32(last_round_column(s2, s3, s0, s1) ^ k[2], out + 8);
  store_be32(last_round_column(s3, s0, s1, s2) ^ k[3], out + 12);
  return SUCCESS;
}

PGM_AES_ERROR_CODE PGM_AES::make_key(AES_BYTE state, int n_key_bits, const AES_BYTE* key, bool direct) {
  if (m_key == nullptr) return state == 0 ? 3 : 1;
  if (state != 0) return 1;
  m_key->m_flag = 0;
  m_key->m_rounds = key_init(m_key->m_rk, key, n_key_bits);
  if (direct) return SUCCESS;
  SECRET_BYTES<BLOCK> working_key;
  const PGM_AES_ERROR_CODE code = encrypt(m_key->m_rk, m_key->m_rounds, key + BLOCK, working_key.bytes);
  if (code == SUCCESS) m_key->m_rounds = key_init(m_key->m_rk, working_key.bytes, 128);
  return code;
}

void PGM_AES::make_counter_array(AES_DWORD low, AES_DWORD high, AES_BYTE* block) {
  std::memset(block, 0, BLOCK);
  store_be32(high, block + LAYOUT::CTR128_HIGH_AT);
  store_be32(low, block + LAYOUT::CTR128_LOW_AT);
}

PGM_AES_ERROR_CODE PGM_AES::init_counter(const AES_BYTE* iv, AES_DWORD* low, AES_DWORD* high) {
  *low = AES_DWORD(iv[0]) | (AES_DWORD(iv[1]) << 8) | (AES_DWORD(iv[2]) << 16) | (AES_DWORD(iv[3]) << 24);
  *high = AES_DWORD(iv[4]) | (AES_DWORD(iv[5]) << 8) | (AES_DWORD(iv[6]) << 16) | (AES_DWORD(iv[7]) << 24);
  return SUCCESS;
}

void PGM_AES::make_encrypted_bitstream(const AES_BYTE* in, const AES_BYTE* keystream, int offset, AES_BYTE* out) {
  xor_block(in, keystream, out + offset);
}

void PGM_AES::gen_ke_from_kd(AES_BYTE* ke_key, const AES_BYTE* kd_key, AES_DWORD n_key_bits) {
  PGMIO_REQUIRE(ke_key != nullptr, "ke_key != 0");
  PGMIO_REQUIRE(kd_key != nullptr, "kd_key != 0");
  PGMIO_REQUIRE(n_key_bits == 256, "n_key_bits == 256");
  AES_DWORD w[60];
  for (int i = 0; i < 8; ++i) w[52 + i] = load_be32(kd_key + 4 * i);
  for (int i = 59; i >= 8; --i) {
    AES_DWORD t = w[i - 1];
    if (i % 8 == 0)
      t = sub_word(rot_word(t)) ^ (AES_DWORD(TABLES.rcon[i / 8 - 1]) << 24);
    else if (i % 8 == 4)
      t = sub_word(t);
    w[i - 8] = w[i] ^ t;
  }
  for (int i = 0; i < 8; ++i) store_be32(w[i], ke_key + 4 * i);
  OPENSSL_cleanse(w, sizeof w);
}
