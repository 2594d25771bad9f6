#include "pgmio_compact_cert_writer.h"

#include "devdb_forms.h"
#include "pgm_common.h"

std::uint32_t PGMIO_COMPACT_CERT_WRITER::get_compact_cert_type(const unsigned char* bytes, std::size_t size)
{
    if (bytes == nullptr || size < 8 || PGM_COMMON::get_dword(bytes) != DEVDB_CCERT_MAGIC)
        return 0;
    return PGM_COMMON::get_dword(bytes + 4);
}
