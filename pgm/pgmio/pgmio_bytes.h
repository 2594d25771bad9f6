#ifndef PGMIO_BYTES_H
#define PGMIO_BYTES_H

// 64-bit values in byte strings of either byte order, each read or written in one 64-bit access
// (swapped where the host's order differs). Byte-wise loops compile to one move per byte here,
// and to worse where two of them fill one 16-byte block.

#include <cstdint>
#include <cstring>

namespace PGMIO_BYTES {

constexpr bool HOST_IS_LITTLE_ENDIAN = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Each converts between the host's order and the named one, in either direction.
inline std::uint64_t le64(std::uint64_t value) { return HOST_IS_LITTLE_ENDIAN ? value : __builtin_bswap64(value); }
inline std::uint64_t be64(std::uint64_t value) { return HOST_IS_LITTLE_ENDIAN ? __builtin_bswap64(value) : value; }

inline std::uint64_t load_host64(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline void store_host64(std::uint64_t value, std::uint8_t* bytes) { std::memcpy(bytes, &value, sizeof value); }

inline std::uint64_t load_le64(const std::uint8_t* bytes) { return le64(load_host64(bytes)); }
inline std::uint64_t load_be64(const std::uint8_t* bytes) { return be64(load_host64(bytes)); }
inline void store_le64(std::uint64_t value, std::uint8_t* bytes) { store_host64(le64(value), bytes); }
inline void store_be64(std::uint64_t value, std::uint8_t* bytes) { store_host64(be64(value), bytes); }

}  // namespace PGMIO_BYTES

#endif
