// The stand-in image container and raw bitstream (one reader for both magics, every section),
// the readers built on it (SRAM object files, the prechecks of .pof and .rbf inputs, the writer's
// device-file reader), and the integrity checks of raw bitstreams, compact certificates and
// boot-information files, all on the same bytes. A refusal gives its reason; an accepted image's
// large sections lie inside the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bitasm_mgr.h"
#include "devdb_image.h"
#include "fio_path.h"
#include "fuzz_support.h"
#include "msg_capture.h"
#include "pgmio_compact_cert_writer.h"
#include "pgmio_device_file_reader.h"
#include "pgmio_pofio_util.h"
#include "zyd_util.h"

namespace
{
bool inside(const std::optional<DEVDB_IMAGE_EXTENT>& extent, std::uint64_t file_size)
{
    return !extent || (extent->offset <= file_size && extent->size <= file_size - extent->offset);
}

void read_image(const std::string& path, std::uint64_t size)
{
    DEVDB_IMAGE_INFO info;
    std::string reason;
    const bool read = DEVDB_IMAGE::read_info(path, info, reason);
    ZYD_FUZZ_CHECK(read == reason.empty());
    if (read)
        ZYD_FUZZ_CHECK(inside(info.boot_info, size) && inside(info.payload, size) && inside(info.digest, size));

    BITASM_SOF_DEVICE_INFO device_info;
    std::vector<BITASM_DATA> payload, boot_info;
    std::vector<BITASM_MSG> messages;
    const bool sof = BITASM_MGR::get_sof_reader_ptr(path, "", &device_info, false, false, false, payload, boot_info,
                                                    messages, nullptr) != nullptr;
    ZYD_FUZZ_CHECK(sof == read && sof == messages.empty());
}

void precheck(const std::string& path, bool raw)
{
    const PGM_DEVICE* device = nullptr;
    std::string device_name;
    if (raw)
        PGMIO_POFIO_UTIL_EXPORT::precheck_rbf(FIO_PATH(path), &device, device_name, true);
    else
        PGMIO_POFIO_UTIL_EXPORT::precheck_pof(FIO_PATH(path), &device, device_name, true, false);
}

// The writer's reader of device files: a bitfield, the caller's, exactly when it reads.
void read_device_file(const std::string& path)
{
    std::uint64_t payload_size = 0;
    PGMIO_BITFIELD* bitfield = nullptr;
    const PGM_DEVICE* device = nullptr;
    std::string error;
    const bool read = PGMIO_DEVICE_FILE_READER::read_file(FIO_PATH(path), payload_size, &bitfield, &device, FIO_PATH(""),
                                                          nullptr, false, nullptr, false, nullptr, false, nullptr,
                                                          nullptr, false, error);
    ZYD_FUZZ_CHECK(read == (bitfield != nullptr) && read == error.empty());
    delete bitfield;
}

// The integrity-check mode: a pass posts nothing, a failure one message.
void check_integrity(const std::string& path)
{
    msg_capture::clear();
    const bool sound = ZYD_UTIL::check_integrity(FIO_PATH(path));
    ZYD_FUZZ_CHECK(msg_capture::messages().size() == (sound ? 0u : 1u));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zyd_fuzz::one_input input;
    const std::string image = zyd_fuzz::write_file("input.pof", data, size);
    read_image(image, size);
    precheck(image, false);
    read_device_file(image);

    const std::string raw = zyd_fuzz::write_file("input.rbf", data, size);
    precheck(raw, true);
    check_integrity(raw);
    check_integrity(zyd_fuzz::write_file("input.ccert", data, size));
    PGMIO_COMPACT_CERT_WRITER::get_compact_cert_type(data, size);

    std::string error;
    ZYD_FUZZ_CHECK(ZYD_UTIL::check_boot_info(image, error) == error.empty());
    return 0;
}
