// Private to the engine unit: lookups by identifier for the walks over all partitions of a
// setup. Built once per walk, they give the same answers as the setup assistant's lookups (the
// first element in child order under the root's first container) without a scan per question.
// The index points into the model; it lives no longer than the walk that made it, and the walk
// leaves the containers and identifiers alone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fio_path.h"
#include "pgm_common_xml_zyd_auto_export.h"

// The first element of each identifier, in an open-addressing table of hashes and element
// pointers: a question touches one slot and the element it finds, and building allocates once.
template <class ELEMENT>
class ZYD_UTIL_ID_TABLE
{
public:
    using KEY = const std::string& (*)(const ELEMENT*);

    explicit ZYD_UTIL_ID_TABLE(KEY key) : m_key(key) {}

    void build(const std::vector<ELEMENT*>& elements)
    {
        std::size_t size = 16;
        while (size < 2 * elements.size())
            size *= 2;
        m_slots.assign(size, SLOT{});
        for (const ELEMENT* element : elements)
        {
            const std::string& id = m_key(element);
            SLOT& slot = probe(id, hash_of(id));
            if (slot.element == nullptr) // a later duplicate never wins
                slot = SLOT{hash_of(id), element};
        }
        m_built = true;
    }

    bool built() const { return m_built; }

    // The first element of the identifier; null for none.
    const ELEMENT* find(const std::string& id) const
    {
        return m_slots.empty() ? nullptr : const_cast<ZYD_UTIL_ID_TABLE*>(this)->probe(id, hash_of(id)).element;
    }

private:
    struct SLOT
    {
        std::size_t hash = 0;
        const ELEMENT* element = nullptr;
    };

    static std::size_t hash_of(const std::string& id) { return std::hash<std::string>{}(id); }

    // The slot of the identifier, or the empty slot where it would go; the table is never more
    // than half full, so the probe ends.
    SLOT& probe(const std::string& id, std::size_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        {
            SLOT& slot = m_slots[i];
            if (slot.element == nullptr || (slot.hash == hash && m_key(slot.element) == id))
                return slot;
        }
    }

    KEY m_key;
    std::vector<SLOT> m_slots;
    bool m_built = false;
};

class ZYD_UTIL_SETUP_INDEX
{
public:
    explicit ZYD_UTIL_SETUP_INDEX(const PGM_COMMON_XML_ZYD_ZYD* root);

    // The first assignment of the partition; null for none.
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment(const std::string& partition_id);
    // The first raw file, or bitstream, of the identifier; null for none.
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file(const std::string& id);
    const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream(const std::string& id);

    // The input file the assignment places, as the setup writes it: the first path of the
    // bitstream its first bitstream reference names, else the raw file its first raw-file
    // reference names; empty when missing. The text lives in the model.
    const std::string& input_file_text(const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment);
    FIO_PATH input_file_path(const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment) { return FIO_PATH(input_file_text(assignment)); }

private:
    const PGM_COMMON_XML_ZYD_ZYD* m_root;
    ZYD_UTIL_ID_TABLE<PGM_COMMON_XML_ZYD_ASSIGNMENT> m_assignments;
    ZYD_UTIL_ID_TABLE<PGM_COMMON_XML_ZYD_RAW_FILE> m_raw_files;
    ZYD_UTIL_ID_TABLE<PGM_COMMON_XML_ZYD_BITSTREAM> m_bitstreams;
};
