#ifndef PGMIO_NON_VOL_ENCRYPTION_H
#define PGMIO_NON_VOL_ENCRYPTION_H

#include <cstdint>

typedef std::uint8_t AES_BYTE;
typedef std::uint32_t AES_DWORD;
typedef std::uint64_t AES_FLAGS;
typedef int PGM_AES_ERROR_CODE;

struct PGM_AES_KEY;

// Encrypts a bitstream for devices that keep their key in non-volatile storage. The caller
// reserves the object's storage itself, so the class keeps exactly its two members and no
// virtual functions. One object serves one do_something call.
//
// Result codes: 0 success, 2 the own AES core was given a bad round count, 10 the flag word
// selects neither mode, 11 a working buffer or cipher context could not be allocated (nothing is
// written then), a crypto library call failed, the input is too long (above 0xFFFFFF80 bits),
// or, in counter mode with a 128-bit key, the input is empty.
class __attribute__((visibility("default"))) PGM_AES {
 public:
  PGM_AES();
  ~PGM_AES();
  PGM_AES(const PGM_AES&) = delete;
  PGM_AES& operator=(const PGM_AES&) = delete;

  // Flags 0x4 counter mode, 0x8 CBC mode (bits 2 and 3). Counter mode with a 256-bit key:
  // 0x1 and 0x2 take the lower and upper counter halves from the shift register instead of the
  // IV. Counter mode with a 128-bit key: 0x10 uses the key directly instead of deriving it.
  // The key holds 16 bytes (128-bit, direct), 32 (128-bit derived; CBC) or 64 (256-bit counter
  // mode); the output 16 bytes per 128-bit block of input, at least one block in CBC mode.
  PGM_AES_ERROR_CODE do_something(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                  AES_DWORD* out_bit_count, const AES_BYTE* key, AES_DWORD n_key_bits,
                                  const AES_BYTE* iv, AES_DWORD n_iv_bits, AES_FLAGS flags);
  PGM_AES_ERROR_CODE do_aes_ctr_mode(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                     AES_DWORD* out_bit_count, const AES_BYTE* key, AES_DWORD n_key_bits,
                                     const AES_BYTE* iv, AES_DWORD n_iv_bits, AES_FLAGS flags);
  // The IV is the 128-bit information block from which the cipher key and the IV are derived.
  PGM_AES_ERROR_CODE do_aes_cbc_mode(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                     AES_DWORD* out_bit_count, const AES_BYTE* key, AES_DWORD n_key_bits,
                                     const AES_BYTE* info, AES_DWORD n_info_bits, AES_FLAGS flags);

  // The own AES-128 core: the 44-word key expansion (returns 10; other sizes store the first
  // four words and return 0) and one block encryption (returns 2 for a round count outside
  // 0 to 10, and then writes zeros).
  int key_init(AES_DWORD* rk, const AES_BYTE* key, int n_key_bits);
  PGM_AES_ERROR_CODE encrypt(const AES_DWORD* rk, int rounds, const AES_BYTE* in, AES_BYTE* out);

  // Schedules the first 16 key bytes; unless direct, the working key is their encryption of
  // key bytes 16 to 31.
  PGM_AES_ERROR_CODE make_key(AES_BYTE state, int n_key_bits, const AES_BYTE* key, bool direct);

  void make_counter_array(AES_DWORD low, AES_DWORD high, AES_BYTE* block);
  PGM_AES_ERROR_CODE init_counter(const AES_BYTE* iv, AES_DWORD* low, AES_DWORD* high);
  // One 16-byte block: out[offset + j] = in[j] ^ keystream[j], in being the padded input block.
  void make_encrypted_bitstream(const AES_BYTE* in, const AES_BYTE* keystream, int offset, AES_BYTE* out);

  // The AES-256 cipher key whose expansion ends with the two round keys in kd_key.
  static void gen_ke_from_kd(AES_BYTE* ke_key, const AES_BYTE* kd_key, AES_DWORD n_key_bits);

 private:
  __attribute__((visibility("hidden"))) PGM_AES_ERROR_CODE ctr_mode_128(const AES_BYTE* in_data, AES_BYTE* out_ptr, AES_DWORD in_bit_count,
                                  AES_DWORD* out_bit_count, const AES_BYTE* key, const AES_BYTE* iv,
                                  AES_FLAGS flags);

  AES_DWORD m_state_word;
  PGM_AES_KEY* m_key;
};

#endif
