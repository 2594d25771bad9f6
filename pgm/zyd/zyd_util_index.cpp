// Lookups by identifier for the walks over all partitions of a setup.
#include "zyd_util_index.h"

namespace
{
// The first element of each identifier in the list, so a later duplicate never wins.
template <class ELEMENT, class KEY>
void index_first(std::unordered_map<std::string_view, const ELEMENT*>& map, const std::vector<ELEMENT*>& elements, KEY key)
{
    map.reserve(elements.size());
    for (const ELEMENT* element : elements)
        map.emplace(key(element), element);
}

template <class ELEMENT>
const ELEMENT* find(const std::unordered_map<std::string_view, const ELEMENT*>& map, const std::string& id)
{
    const auto found = map.find(id);
    return found != map.end() ? found->second : nullptr;
}
} // namespace

const PGM_COMMON_XML_ZYD_ASSIGNMENT* ZYD_UTIL_SETUP_INDEX::assignment(const std::string& partition_id)
{
    if (!m_assignments_built && !m_root->assignments.empty())
        index_first(m_assignments, m_root->assignments.front()->assignment,
                    [](const PGM_COMMON_XML_ZYD_ASSIGNMENT* a) -> std::string_view { return a->attribute.partition_id; });
    m_assignments_built = true;
    return find(m_assignments, partition_id);
}

const PGM_COMMON_XML_ZYD_RAW_FILE* ZYD_UTIL_SETUP_INDEX::raw_file(const std::string& id)
{
    if (!m_raw_files_built && !m_root->raw_files.empty())
        index_first(m_raw_files, m_root->raw_files.front()->raw_file,
                    [](const PGM_COMMON_XML_ZYD_RAW_FILE* r) -> std::string_view { return r->attribute.id; });
    m_raw_files_built = true;
    return find(m_raw_files, id);
}

const PGM_COMMON_XML_ZYD_BITSTREAM* ZYD_UTIL_SETUP_INDEX::bitstream(const std::string& id)
{
    if (!m_bitstreams_built && !m_root->bitstreams.empty())
        index_first(m_bitstreams, m_root->bitstreams.front()->bitstream,
                    [](const PGM_COMMON_XML_ZYD_BITSTREAM* b) -> std::string_view { return b->attribute.id; });
    m_bitstreams_built = true;
    return find(m_bitstreams, id);
}

FIO_PATH ZYD_UTIL_SETUP_INDEX::input_file_path(const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment)
{
    // A bitstream reference wins over raw-file references; only the first reference counts.
    if (!assignment->bitstream_id.empty())
    {
        const PGM_COMMON_XML_ZYD_BITSTREAM* found = bitstream(assignment->bitstream_id.front()->value);
        return found != nullptr && !found->path.empty() ? FIO_PATH(found->path.front()->value) : FIO_PATH();
    }
    if (assignment->raw_file_id.empty())
        return FIO_PATH();
    const PGM_COMMON_XML_ZYD_RAW_FILE* found = raw_file(assignment->raw_file_id.front()->value);
    return found != nullptr ? FIO_PATH(found->value) : FIO_PATH();
}
