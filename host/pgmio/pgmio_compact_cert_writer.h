// Writer library stand-in: what it tells of a compact certificate (the stand-in form of
// devdb_forms.h).
#ifndef PGMIO_COMPACT_CERT_WRITER_H
#define PGMIO_COMPACT_CERT_WRITER_H

#include <cstddef>
#include <cstdint>

class PGMIO_COMPACT_CERT_WRITER
{
public:
    PGMIO_COMPACT_CERT_WRITER() = delete;

    // The certificate type of the leading bytes of a certificate file: the word after the
    // magic; 0 when fewer than 8 bytes are given or the magic is not there. Only the first
    // 8 bytes are read.
    static std::uint32_t get_compact_cert_type(const unsigned char* bytes, std::size_t size);
};

#endif
