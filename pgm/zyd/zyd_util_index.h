// Private to the engine unit: lookups by identifier for the walks over all partitions of a
// setup. Built once per walk, they give the same answers as the setup assistant's lookups (the
// first element in child order under the root's first container) without a scan per question.
// The index points into the model; it lives no longer than the walk that made it, and the walk
// leaves the containers and identifiers alone.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fio_path.h"
#include "pgm_common_xml_zyd_auto_export.h"

class ZYD_UTIL_SETUP_INDEX
{
public:
    explicit ZYD_UTIL_SETUP_INDEX(const PGM_COMMON_XML_ZYD_ZYD* root) : m_root(root) {}

    // The first assignment of the partition; null for none.
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment(const std::string& partition_id);
    // The first raw file, or bitstream, of the identifier; null for none.
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file(const std::string& id);
    const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream(const std::string& id);

    // The input file the assignment places: the first path of the bitstream its first bitstream
    // reference names, else the raw file its first raw-file reference names; empty when missing.
    FIO_PATH input_file_path(const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment);

private:
    template <class ELEMENT>
    using BY_ID = std::unordered_map<std::string_view, const ELEMENT*>;

    const PGM_COMMON_XML_ZYD_ZYD* m_root;
    bool m_assignments_built = false;
    bool m_raw_files_built = false;
    bool m_bitstreams_built = false;
    BY_ID<PGM_COMMON_XML_ZYD_ASSIGNMENT> m_assignments;
    BY_ID<PGM_COMMON_XML_ZYD_RAW_FILE> m_raw_files;
    BY_ID<PGM_COMMON_XML_ZYD_BITSTREAM> m_bitstreams;
};
