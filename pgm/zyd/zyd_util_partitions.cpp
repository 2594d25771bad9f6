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
constexpr unsigned WRITER_AUTO_START = 0xFFFFFFFF;
constexpr std::size_t MAX_PROVISION_BITSTREAMS = 2;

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
    if (ZYD_UTIL::is_auto(partition->attribute.s_addr))
    {
        internal_error("Should not have 'auto' in filtered partition list", line);
        return false;
    }
    range.start = ZYD_UTIL::convert_string_to_dword(partition->attribute.s_addr);
    range.end = ZYD_UTIL::is_auto(partition->attribute.e_addr) ? AUTO_END : ZYD_UTIL::convert_string_to_dword(partition->attribute.e_addr);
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
// for a text that is no address, a fixed end below the start and the whole address space.
bool new_range(const PGM_COMMON_XML_ZYD_PARTITION* partition, ACCEPTED_RANGE& range, std::string& error)
{
    const auto& attribute = partition->attribute;
    range.end = AUTO_END;
    return read_address(attribute.s_addr, attribute.id, range.start, error) &&
           (ZYD_UTIL::is_auto(attribute.e_addr) ||
            (read_address(attribute.e_addr, attribute.id, range.end, error) &&
             (range.end == AUTO_END || fixed_range(range.start, range.end, attribute.id, error))));
}

// The writer's records take a start of 0xFFFFFFFF for "auto", so no partition may be fixed there.
bool start_is_not_auto_value(const PGM_COMMON_XML_ZYD_PARTITION* partition, const ACCEPTED_RANGE& range, std::string& error)
{
    if (range.start != WRITER_AUTO_START)
        return true;
    error = BRISCA::fmt_sprintf("Invalid start address 0xFFFFFFFF for '%s'. The writer takes this address for auto: set the "
                                "start address to auto or below 0xFFFFFFFF.",
                                partition->attribute.id);
    return false;
}

// The range lies inside a flash of that many bytes (0: of no known size).
bool inside_flash(const PGM_COMMON_XML_ZYD_PARTITION* partition, const ACCEPTED_RANGE& range, std::uint64_t flash_size,
                  std::string& error)
{
    const unsigned last = range.end == AUTO_END ? range.start : range.end;
    if (flash_size == 0 || last < flash_size)
        return true;
    error = past_flash_sentence(partition->attribute.id, range.start, range.end == AUTO_END ? AUTO_ADDRESS : range_text(range.end),
                                flash_size);
    return false;
}

// What the setup alone decides of a partition with a fixed start: its range, its place in the
// flash and, for a fixed end, the size of its data files.
bool fixed_partition_fits(ZYD_UTIL_SETUP_INDEX& index,
                          const PGM_COMMON_XML_ZYD_PARTITION* partition, std::uint64_t flash_size, ACCEPTED_RANGE& range,
                          std::string& error)
{
    if (!new_range(partition, range, error) || !start_is_not_auto_value(partition, range, error) ||
        !inside_flash(partition, range, flash_size, error))
        return false;
    return range.end == AUTO_END ||
           data_files_fit(index, index.assignment(partition->attribute.id), partition->attribute.id, range.start, range.end, error);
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
// The provisioning rule of check_dpb_partitions on a non-empty list, with the walk's index.
bool provisioning_rule_holds(ZYD_UTIL_SETUP_INDEX& index, const std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions,
                             std::string& error)
{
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
    // Partitions of a flash device lie inside its flash; those of an MBR entry inside the entry,
    // which the MBR checks test.
    const std::uint64_t flash_size = flash_size_of(flash_device_holding(root, partitions.front()));
    ZYD_UTIL_SETUP_INDEX index(root);
    for (PGM_COMMON_XML_ZYD_PARTITION* partition : partitions)
    {
        if (!check_partition_assignment(root, partition, error, error_text_flag))
            return false;
        if (ZYD_UTIL::is_auto(partition->attribute.s_addr))
            continue;
        ACCEPTED_RANGE range;
        if (!fixed_partition_fits(index, partition, flash_size, range, error))
            return false;
        if (const ACCEPTED_RANGE* conflict = ranges.first_conflict(range.start, range.end))
        {
            error = conflict_sentence(range.start, range.end, *conflict);
            return false;
        }
        ranges.add(range);
        accepted.push_back(partition);
    }
    return provisioning_rule_holds(index, partitions, error);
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
    return provisioning_rule_holds(index, partitions, error);
}
