// Lookups by identifier for the walks over all partitions of a setup.
#include "zyd_util_index.h"

namespace
{
// Has static lifetime because input_file_text returns a reference, which must stay valid when
// nothing in the model can be referred to.
const std::string NO_TEXT;

const std::string& partition_id_of(const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment) { return assignment->attribute.partition_id; }
const std::string& id_of(const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file) { return raw_file->attribute.id; }
const std::string& id_of(const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream) { return bitstream->attribute.id; }

// The table of the root's first container, built on the first question.
template <class ELEMENT, class CONTAINER>
const ELEMENT* first_of(ZYD_UTIL_ID_TABLE<ELEMENT>& table, const std::vector<CONTAINER*>& containers,
                        std::vector<ELEMENT*> CONTAINER::*children, const std::string& id)
{
    // Without a container the table is built from an empty list. It then counts as built, so later
    // questions find nothing without coming back here. Elements added to the model after this
    // point are not seen.
    if (!table.built())
        table.build(containers.empty() ? std::vector<ELEMENT*>() : containers.front()->*children);
    return table.find(id);
}
} // namespace

// Only stores the root and the key functions; each table is filled by the first question that
// needs it. The root is dereferenced then, so it must not be null.
ZYD_UTIL_SETUP_INDEX::ZYD_UTIL_SETUP_INDEX(const PGM_COMMON_XML_ZYD_ZYD* root)
    : m_root(root), m_assignments(partition_id_of), m_raw_files(id_of), m_bitstreams(id_of)
{
}

const PGM_COMMON_XML_ZYD_ASSIGNMENT* ZYD_UTIL_SETUP_INDEX::assignment(const std::string& partition_id)
{
    return first_of(m_assignments, m_root->assignments, &PGM_COMMON_XML_ZYD_ASSIGNMENTS::assignment, partition_id);
}

const PGM_COMMON_XML_ZYD_RAW_FILE* ZYD_UTIL_SETUP_INDEX::raw_file(const std::string& id)
{
    return first_of(m_raw_files, m_root->raw_files, &PGM_COMMON_XML_ZYD_RAW_FILES::raw_file, id);
}

const PGM_COMMON_XML_ZYD_BITSTREAM* ZYD_UTIL_SETUP_INDEX::bitstream(const std::string& id)
{
    return first_of(m_bitstreams, m_root->bitstreams, &PGM_COMMON_XML_ZYD_BITSTREAMS::bitstream, id);
}

const std::string& ZYD_UTIL_SETUP_INDEX::input_file_text(const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment)
{
    // A bitstream reference wins over raw-file references; only the first reference counts.
    if (!assignment->bitstream_id.empty())
    {
        // A reference to an unknown bitstream, or to one without a path, ends in the empty text.
        // It does not fall back to the raw-file references, even if the assignment has some.
        const PGM_COMMON_XML_ZYD_BITSTREAM* found = bitstream(assignment->bitstream_id.front()->value);
        return found != nullptr && !found->path.empty() ? found->path.front()->value : NO_TEXT;
    }
    if (assignment->raw_file_id.empty())
        return NO_TEXT;
    const PGM_COMMON_XML_ZYD_RAW_FILE* found = raw_file(assignment->raw_file_id.front()->value);
    return found != nullptr ? found->value : NO_TEXT;
}
