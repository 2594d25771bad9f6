// Partition-list checks: the PUF partition's input, the addresses against the partitions
// accepted so far, and the place of non-JTAG provisioning bitstreams in the list.

#include "zyd_util.h"
#include "zyd_util_internal.h"
#include "zyd_util_index.h"

#include <map>
#include <unordered_map>

#include "brisca_fmt.h"
#include "fio_extension.h"
#include "pgm_chain_element.h"
#include "pgmio_config_scheme.h"
#include "zyd_file_assistant.h"

using namespace zyd_util_internal;

namespace
{
constexpr unsigned AUTO_END = 0; // an "auto" end address, as the address check takes it
constexpr std::size_t MAX_PROVISION_BITSTREAMS = 2;

bool is_auto(const std::string& address)
{
    return address == "auto";
}

// An accepted partition as the address rules read it.
struct ACCEPTED_RANGE
{
    unsigned start = 0;
    unsigned end = AUTO_END;
};

// Whether [start, end] (end 0: "auto") may not lie beside the accepted range.
bool conflicts(unsigned start, unsigned end, const ACCEPTED_RANGE& range)
{
    if (range.end == AUTO_END)
        return end == AUTO_END ? range.start == start : start <= range.start && range.start <= end;
    if (end == AUTO_END)
        return range.start <= start && start <= range.end;
    return start <= range.end && end >= range.start;
}

std::string conflict_sentence(unsigned start, unsigned end, const ACCEPTED_RANGE& range)
{
    if (range.end == AUTO_END)
        return BRISCA::fmt_sprintf("Partition address range [%08x-%08x] conflicts with range [%08x-auto]", start, end, range.start);
    return BRISCA::fmt_sprintf("Partition address range [%08x-%08x] conflicts with range [%08x-%08x]", start, end, range.start,
                               range.end);
}

// An accepted partition's range; false, with the internal error, for one that starts "auto".
bool accepted_range(const PGM_COMMON_XML_ZYD_PARTITION* partition, ACCEPTED_RANGE& range, int line)
{
    if (is_auto(partition->attribute.s_addr))
    {
        internal_error("Should not have 'auto' in filtered partition list", line);
        return false;
    }
    range.start = ZYD_UTIL::convert_string_to_dword(partition->attribute.s_addr);
    range.end = is_auto(partition->attribute.e_addr) ? AUTO_END : ZYD_UTIL::convert_string_to_dword(partition->attribute.e_addr);
    return true;
}

// The accepted ranges of one partition walk, ordered by start. They never conflict with one
// another: fixed ranges are disjoint, and the start of a range with an "auto" end lies in no
// fixed range and differs from every other start. So a new range conflicts with the ranges
// that start inside it and with at most one that starts before it.
class ACCEPTED_RANGES
{
public:
    void add(const ACCEPTED_RANGE& range)
    {
        m_ranges.emplace(range.start, ENTRY{range, m_count++});
    }

    // The first range in acceptance order that conflicts with [start, end]; null for none.
    const ACCEPTED_RANGE* first_conflict(unsigned start, unsigned end) const
    {
        const ENTRY* first = nullptr;
        auto consider = [&](const ENTRY& entry) {
            if (conflicts(start, end, entry.range) && (first == nullptr || entry.order < first->order))
                first = &entry;
        };
        auto it = m_ranges.lower_bound(start);
        if (it != m_ranges.begin())
            consider(std::prev(it)->second);
        const unsigned last = end == AUTO_END ? start : end;
        for (; it != m_ranges.end() && it->first <= last; ++it)
            consider(it->second);
        return first != nullptr ? &first->range : nullptr;
    }

private:
    struct ENTRY
    {
        ACCEPTED_RANGE range;
        std::size_t order;
    };
    std::map<unsigned, ENTRY> m_ranges;
    std::size_t m_count = 0;
};

// The addresses of a partition that takes part in the address check: false with a sentence
// for a text that is no address or a fixed end below the start.
bool new_range(const PGM_COMMON_XML_ZYD_PARTITION* partition, ACCEPTED_RANGE& range, std::string& error)
{
    const auto& attribute = partition->attribute;
    range.end = AUTO_END;
    return read_address(attribute.s_addr, attribute.id, range.start, error) &&
           (is_auto(attribute.e_addr) ||
            (read_address(attribute.e_addr, attribute.id, range.end, error) &&
             (range.end == AUTO_END || ordered_range(range.start, range.end, attribute.id, error))));
}

// Whether the raw binary file is a device-provisioning bitstream, read once per path.
class PROVISION_TEST
{
public:
    bool is_provision(const std::string& path)
    {
        const auto [it, inserted] = m_answers.emplace(path, false);
        if (inserted)
        {
            PGM_CHAIN_ELEMENT element(nullptr);
            element.programming_file = path;
            PGM_CHAIN_ELEMENT::create_chain_element(&element, true, nullptr, true, PGMIO_CONFIG_SCHEME(0), false, false, false);
            it->second = element.is_device_provision_bitstream();
        }
        return it->second;
    }

private:
    std::unordered_map<std::string, bool> m_answers;
};
} // namespace

bool ZYD_UTIL::check_partitions(PGM_COMMON_XML_ZYD_ZYD* root, std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions,
                                std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& accepted, std::string& error, bool& error_text_flag)
{
    if (!given(root, "object", __LINE__))
        return false;
    if (partitions.empty())
        return true;
    ACCEPTED_RANGES ranges;
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : accepted)
    {
        ACCEPTED_RANGE range;
        if (!accepted_range(partition, range, __LINE__))
            return false;
        ranges.add(range);
    }
    for (PGM_COMMON_XML_ZYD_PARTITION* partition : partitions)
    {
        if (!check_partition_assignment(root, partition, error, error_text_flag))
            return false;
        if (is_auto(partition->attribute.s_addr))
            continue;
        ACCEPTED_RANGE range;
        if (!new_range(partition, range, error))
            return false;
        if (const ACCEPTED_RANGE* conflict = ranges.first_conflict(range.start, range.end))
        {
            error = conflict_sentence(range.start, range.end, *conflict);
            return false;
        }
        ranges.add(range);
        accepted.push_back(partition);
    }
    return check_dpb_partitions(root, partitions, error, error_text_flag);
}

bool ZYD_UTIL::check_partition_address(unsigned int s_addr, unsigned int e_addr, std::vector<PGM_COMMON_XML_ZYD_PARTITION*> accepted,
                                       std::string& error, bool&)
{
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : accepted)
    {
        ACCEPTED_RANGE range;
        if (!accepted_range(partition, range, __LINE__))
            return false;
        if (conflicts(s_addr, e_addr, range))
        {
            error = conflict_sentence(s_addr, e_addr, range);
            return false;
        }
    }
    return true;
}

bool ZYD_UTIL::check_partition_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_PARTITION* partition,
                                          std::string& error, bool&)
{
    if (!given(root, "object", __LINE__) || !given(partition, "partition", __LINE__))
        return false;
    if (partition->attribute.id != "PUF")
        return true;
    for (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference : ZYD_FILE_ASSISTANT::get_raw_file_id_elements(root, "PUF"))
    {
        const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = ZYD_FILE_ASSISTANT::get_raw_file_element(root, reference->value);
        if (raw_file != nullptr && raw_file->attribute.type == PGM_COMMON_XML_ENUM_PUF)
            return true;
    }
    error = BRISCA::fmt_sprintf("Missing puf file for partition %s", partition->attribute.id);
    return false;
}

bool ZYD_UTIL::check_dpb_partitions(PGM_COMMON_XML_ZYD_ZYD* root, const std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions,
                                    std::string& error, bool&)
{
    if (!given(root, "object", __LINE__))
        return false;
    if (partitions.empty())
        return true;
    ZYD_UTIL_SETUP_INDEX index(root);
    PROVISION_TEST provision;
    std::size_t user_partitions = 0;
    std::size_t provision_bitstreams = 0;
    bool provision_first = false;
    for (const PGM_COMMON_XML_ZYD_PARTITION* partition : partitions)
    {
        if (partition->attribute.reserved)
            continue;
        ++user_partitions;
        const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = index.assignment(partition->attribute.id);
        if (assignment == nullptr)
            continue;
        const std::string& path = index.input_file_text(assignment);
        if (fio_get_file_type(path) == FIO_RBF_FILE && provision.is_provision(path))
        {
            ++provision_bitstreams;
            provision_first = provision_first || user_partitions == 1;
        }
    }
    if (provision_bitstreams > MAX_PROVISION_BITSTREAMS)
    {
        error = "Exceed the maximum numbers of 2 allowed non-JTAG provisioning bitstream inserted.";
        return false;
    }
    if (provision_bitstreams == 0)
        return true;
    if (provision_bitstreams == user_partitions)
    {
        error = "Application image is required when non-JTAG provisioning bitstream is included.";
        return false;
    }
    if (!provision_first)
    {
        error = "non-JTAG provisioning bitstream should be the first application image.";
        return false;
    }
    return true;
}
