#ifndef DEVDB_IMAGE_H
#define DEVDB_IMAGE_H

// The stand-in input image: one small container of tagged sections that every stand-in reader
// of compiled images (.sof, .pof and the like) parses, and the stand-in raw bitstream (.rbf,
// .cmf), the same layout under a magic of its own that ends in a digest of every byte before it.
// The byte layout is in README.md next to this header. A reader learns the small sections and
// only the extent of the large ones (boot info, payload, digest), so reading the header never
// loads a payload.

#include "dset_jkq_dev_options_info.h"

#include <cstdint>
#include <optional>
#include <string>

// Option flags of the image, one bit each in the "OPTS" section.
enum DEVDB_IMAGE_OPTION : uint32_t {
    DEVDB_IMAGE_OPTION_ENCRYPTION = 1u << 0,
    DEVDB_IMAGE_OPTION_COMPRESSION = 1u << 1,
    DEVDB_IMAGE_OPTION_HPS = 1u << 2,  // the design configures the HPS I/O
    DEVDB_IMAGE_OPTION_CVP = 1u << 3,  // the design has configuration via the PCIe link enabled
    DEVDB_IMAGE_OPTION_PROVISION = 1u << 4,  // a device-provisioning bitstream
};

enum DEVDB_IMAGE_KIND : uint32_t {
    DEVDB_IMAGE_KIND_CONTAINER = 0,      // magic "ZYDIMAGE"
    DEVDB_IMAGE_KIND_RAW_BITSTREAM = 1,  // magic "ZYDRAWBS", a digest section last
};

// Where a large section lies in the file.
struct DEVDB_IMAGE_EXTENT {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The small sections; an absent section stays empty.
struct DEVDB_IMAGE_FIELDS {
    DEVDB_IMAGE_KIND kind = DEVDB_IMAGE_KIND_CONTAINER;
    std::optional<std::string> device_name;
    std::optional<uint32_t> device_number;
    std::optional<uint32_t> family;     // a DEV_FAMILY_ENUM number
    std::optional<uint32_t> prog_mode;  // a PGMIO_CONFIG_SCHEME number, 0 to 25
    uint32_t option_flags = 0;          // DEVDB_IMAGE_OPTION bits; unknown bits are kept
    std::optional<DSET_JKQ_DEV_OPTIONS_INFO> internal_flash_options;
    // Where a design's periphery data end: the payload's first bytes configure the periphery,
    // the rest the core. Configuration via PCIe and the HPS split the bitstream there.
    std::optional<uint64_t> periphery_size;
};

// What a reader learns of an image.
struct DEVDB_IMAGE_INFO : DEVDB_IMAGE_FIELDS {
    std::optional<DEVDB_IMAGE_EXTENT> boot_info;
    std::optional<DEVDB_IMAGE_EXTENT> payload;
    std::optional<DEVDB_IMAGE_EXTENT> digest;  // the SHA-256 of the bytes before its section
};

// What the writer puts into an image. The payload is copied from a file, or, with an empty file
// name, generated: payload_size bytes where byte i holds i modulo 256.
struct DEVDB_IMAGE_CONTENT : DEVDB_IMAGE_FIELDS {
    std::string boot_info_file;  // empty: no boot-info section
    std::string payload_file;
    std::optional<uint64_t> payload_size;  // neither file nor size: no payload section
};

class DEVDB_IMAGE {
public:
    static constexpr uint32_t VERSION = 1;
    static constexpr uint32_t MAX_PROG_MODE = 25;

    // Reads the header and the small sections. False for a file that is missing, foreign,
    // of another version, truncated or inconsistent; reason then says why in one sentence.
    static bool read_info(const std::string& path, DEVDB_IMAGE_INFO& info, std::string& reason);
    // How often read_info ran in this process, on any thread: benchmarks count the parses of a
    // scene with it.
    static uint64_t get_read_count();

    // Writes an image, streaming the payload; a raw bitstream gets its digest section last. Content it refuses leaves path untouched; a write
    // that fails once begun removes the file, so no partial image is ever left at path.
    static bool write(const std::string& path, const DEVDB_IMAGE_CONTENT& content, std::string& reason);
};

#endif
