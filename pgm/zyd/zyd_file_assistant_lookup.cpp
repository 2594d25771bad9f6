/*
 * Finds elements of the setup tree for the rest of the assistant, either as lists or singly by id,
 * type or text. The list getters take the children of the root's first container of a kind; the
 * single getters search those lists and return the first match or null. Deeper lookups are
 * chained, so a partition inside an MBR is reached through its device and then the MBR, and a miss
 * at one step makes the result empty or null without a report. A null root or output file, by
 * contrast, is reported as an internal error. The pointers returned refer to elements of the tree
 * itself, so a change made through them changes the setup.
 */
#include "zyd_file_assistant.h"

#include "zyd_db.h"
#include "zyd_db_util.h"

#include "zyd_file_assistant_internal.h"

using namespace zyd_file_assistant_internal;

// ---- lookups ----

std::vector<PGM_COMMON_XML_ZYD_RAW_FILE*> ZYD_FILE_ASSISTANT::get_raw_file_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    // Guards container_children, which uses the root without a test of its own. A missing
    // container gives an empty list and no report, so callers cannot tell it from an empty
    // container.
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_RAW_FILE>(root, PGM_COMMON_XML_ENUM_RAW_FILES, PGM_COMMON_XML_ENUM_RAW_FILE);
}

std::vector<PGM_COMMON_XML_ZYD_ASSIGNMENT*> ZYD_FILE_ASSISTANT::get_assignment_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_ASSIGNMENT>(root, PGM_COMMON_XML_ENUM_ASSIGNMENTS, PGM_COMMON_XML_ENUM_ASSIGNMENT);
}

std::vector<PGM_COMMON_XML_ZYD_CERT*> ZYD_FILE_ASSISTANT::get_cert_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_CERT>(root, PGM_COMMON_XML_ENUM_CERTS, PGM_COMMON_XML_ENUM_CERT);
}

std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> ZYD_FILE_ASSISTANT::get_bitstream_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_BITSTREAM>(root, PGM_COMMON_XML_ENUM_BITSTREAMS, PGM_COMMON_XML_ENUM_BITSTREAM);
}

std::vector<PGM_COMMON_XML_ZYD_FLASH_LOADER*> ZYD_FILE_ASSISTANT::get_flash_loader_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    // Flash loaders share the flash devices' container. The child kind keeps the two apart, and
    // the cast to the element class relies on it.
    return container_children<PGM_COMMON_XML_ZYD_FLASH_LOADER>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                               PGM_COMMON_XML_ENUM_FLASH_LOADER);
}

std::vector<PGM_COMMON_XML_ZYD_FLASH_DEVICE*> ZYD_FILE_ASSISTANT::get_flash_device_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                               PGM_COMMON_XML_ENUM_FLASH_DEVICE);
}

std::vector<PGM_COMMON_XML_ZYD_OUTPUT_FILE*> ZYD_FILE_ASSISTANT::get_output_file_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (!root_given(root, __LINE__))
        return {};
    return container_children<PGM_COMMON_XML_ZYD_OUTPUT_FILE>(root, PGM_COMMON_XML_ENUM_OUTPUT_FILES,
                                                              PGM_COMMON_XML_ENUM_OUTPUT_FILE);
}

// Returns a copy of the list: adding to or removing from it leaves the output file unchanged,
// though the pointers still refer to its elements.
std::vector<PGM_COMMON_XML_ZYD_SECONDARY_FILE*> ZYD_FILE_ASSISTANT::get_secondary_file_elements(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file)
{
    if (!output_file_given(output_file, __LINE__))
        return {};
    return output_file->secondary_file;
}

// There is no count test before the read, so whatever get_element gives for a missing child goes
// straight to the caller.
PGM_COMMON_XML_ZYD_FILE_OPTIONS* ZYD_FILE_ASSISTANT::get_file_options_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file)
{
    if (!output_file_given(output_file, __LINE__))
        return nullptr;
    return static_cast<PGM_COMMON_XML_ZYD_FILE_OPTIONS*>(output_file->get_element(PGM_COMMON_XML_ENUM_FILE_OPTIONS, 0, true));
}

PGM_COMMON_XML_ZYD_FILE_OPTIONS* ZYD_FILE_ASSISTANT::get_file_options_element(PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary_file)
{
    if (secondary_file == nullptr)
    {
        internal_error("secondary_file", __LINE__);
        return nullptr;
    }
    return static_cast<PGM_COMMON_XML_ZYD_FILE_OPTIONS*>(secondary_file->get_element(PGM_COMMON_XML_ENUM_FILE_OPTIONS, 0, true));
}

std::vector<PGM_COMMON_XML_ZYD_PATH*> ZYD_FILE_ASSISTANT::get_path_elements(PGM_COMMON_XML_ZYD_ZYD* root)
{
    // The emptiness test must come before front() below, which is undefined on an empty vector.
    if (!root_given(root, __LINE__) || root->bitstreams.empty())
        return {};
    std::vector<PGM_COMMON_XML_ZYD_PATH*> result;
    // Lists the paths bitstream by bitstream, so the order is that of the bitstreams first and of
    // the paths within each second. Which bitstream a path came from is not kept; use the overload
    // with a bitstream id for that.
    for (const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream : children_of<PGM_COMMON_XML_ZYD_BITSTREAM>(root->bitstreams.front(), PGM_COMMON_XML_ENUM_BITSTREAM))
        for (PGM_COMMON_XML_ZYD_PATH* path : children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH))
            result.push_back(path);
    return result;
}

// The root is not tested here because the search for the bitstream does it, which also keeps a
// null root to one report. The same holds for the other getters that start from another lookup.
std::vector<PGM_COMMON_XML_ZYD_PATH*> ZYD_FILE_ASSISTANT::get_path_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id)
{
    const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream = get_bitstream_element(root, bitstream_id);
    return bitstream != nullptr ? children_of<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH)
                                : std::vector<PGM_COMMON_XML_ZYD_PATH*>();
}

// Gives only partitions that are direct children of the device; those inside its MBRs come from
// get_mbr_partition_elements.
std::vector<PGM_COMMON_XML_ZYD_PARTITION*> ZYD_FILE_ASSISTANT::get_partition_elements(PGM_COMMON_XML_ZYD_ZYD* root,
                                                                                      const std::string& flash_device_id)
{
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = get_flash_device_element(root, flash_device_id);
    return device != nullptr ? children_of<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION)
                             : std::vector<PGM_COMMON_XML_ZYD_PARTITION*>();
}

std::vector<PGM_COMMON_XML_ZYD_MBR*> ZYD_FILE_ASSISTANT::get_mbr_elements(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& flash_device_id)
{
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = get_flash_device_element(root, flash_device_id);
    return device != nullptr ? children_of<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR) : std::vector<PGM_COMMON_XML_ZYD_MBR*>();
}

std::vector<PGM_COMMON_XML_ZYD_PARTITION*> ZYD_FILE_ASSISTANT::get_mbr_partition_elements(PGM_COMMON_XML_ZYD_ZYD* root,
                                                                                          const std::string& flash_device_id,
                                                                                          const std::string& mbr_id)
{
    // The ids are passed in the other order here: get_mbr_element takes the MBR first and the
    // device second. Both are strings, so a swap would compile and simply find nothing or the
    // wrong element.
    const PGM_COMMON_XML_ZYD_MBR* mbr = get_mbr_element(root, mbr_id, flash_device_id);
    return mbr != nullptr ? children_of<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION)
                          : std::vector<PGM_COMMON_XML_ZYD_PARTITION*>();
}

// An assignment can carry several raw file ids and this returns them all, in index order, while
// get_raw_file_id_element gives only the first.
std::vector<PGM_COMMON_XML_ZYD_RAW_FILE_ID*> ZYD_FILE_ASSISTANT::get_raw_file_id_elements(PGM_COMMON_XML_ZYD_ZYD* root,
                                                                                          const std::string& partition_id)
{
    std::vector<PGM_COMMON_XML_ZYD_RAW_FILE_ID*> result;
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = get_assignment_element(root, partition_id);
    if (assignment == nullptr)
        return result;
    const unsigned int count = assignment->get_child_count(PGM_COMMON_XML_ENUM_RAW_FILE_ID, true);
    for (unsigned int i = 0; i < count; ++i)
        result.push_back(static_cast<PGM_COMMON_XML_ZYD_RAW_FILE_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_RAW_FILE_ID, i, true)));
    return result;
}

// Ids are compared exactly, including case. If two raw files share an id, the earlier one is
// returned and the later one cannot be reached this way.
PGM_COMMON_XML_ZYD_RAW_FILE* ZYD_FILE_ASSISTANT::get_raw_file_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    return first_match(get_raw_file_elements(root), [&id](const PGM_COMMON_XML_ZYD_RAW_FILE* e) { return has_id(e, id); });
}

PGM_COMMON_XML_ZYD_BITSTREAM* ZYD_FILE_ASSISTANT::get_bitstream_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    return first_match(get_bitstream_elements(root), [&id](const PGM_COMMON_XML_ZYD_BITSTREAM* e) { return has_id(e, id); });
}

PGM_COMMON_XML_ZYD_FLASH_DEVICE* ZYD_FILE_ASSISTANT::get_flash_device_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    return first_match(get_flash_device_elements(root), [&id](const PGM_COMMON_XML_ZYD_FLASH_DEVICE* e) { return has_id(e, id); });
}

// An assignment is keyed by the partition it serves, so the match is on partition_id. The lookups
// of bitstream ids and raw file ids by partition all start here.
PGM_COMMON_XML_ZYD_ASSIGNMENT* ZYD_FILE_ASSISTANT::get_assignment_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    return first_match(get_assignment_elements(root),
                       [&partition_id](const PGM_COMMON_XML_ZYD_ASSIGNMENT* e) { return e->attribute.partition_id == partition_id; });
}

// Compares the stored text as it stands, unlike path_by_full_path, which compares full paths. A
// path stored as "./a.bin" is not found by asking for "a.bin", even where both name the same file.
PGM_COMMON_XML_ZYD_PATH* ZYD_FILE_ASSISTANT::get_path_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& path,
                                                             const std::string& bitstream_id)
{
    return first_match(get_path_elements(root, bitstream_id), [&path](const PGM_COMMON_XML_ZYD_PATH* e) { return e->value == path; });
}

// Searches one device only. The overload without a device id searches them all and settles
// duplicates differently.
PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                                                       const std::string& flash_device_id)
{
    return first_match(get_partition_elements(root, flash_device_id),
                       [&partition_id](const PGM_COMMON_XML_ZYD_PARTITION* e) { return has_id(e, partition_id); });
}

PGM_COMMON_XML_ZYD_MBR* ZYD_FILE_ASSISTANT::get_mbr_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& mbr_id,
                                                           const std::string& flash_device_id)
{
    return first_match(get_mbr_elements(root, flash_device_id), [&mbr_id](const PGM_COMMON_XML_ZYD_MBR* e) { return has_id(e, mbr_id); });
}

// The partition comes first in this parameter list, followed by the device and then the MBR,
// outermost first.
PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_mbr_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                                                           const std::string& flash_device_id, const std::string& mbr_id)
{
    return first_match(get_mbr_partition_elements(root, flash_device_id, mbr_id),
                       [&partition_id](const PGM_COMMON_XML_ZYD_PARTITION* e) { return has_id(e, partition_id); });
}

// Finds the output file's reference to a device, not the device itself; the value of the reference
// is the device's id, to be passed to get_flash_device_element.
PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* ZYD_FILE_ASSISTANT::get_flash_device_id_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                                                                   const std::string& id)
{
    // The null test has to stay on the left, since the count is read through the pointer.
    if (!output_file_given(output_file, __LINE__) || output_file->get_child_count(PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID, true) == 0)
        return nullptr;
    return first_match(children_of<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>(output_file, PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID),
                       [&id](const PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* e) { return e->value == id; });
}

PGM_COMMON_XML_ZYD_BITSTREAM_ID* ZYD_FILE_ASSISTANT::get_bitstream_id_element(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                                                             const std::string& id)
{
    if (!output_file_given(output_file, __LINE__) || output_file->get_child_count(PGM_COMMON_XML_ENUM_BITSTREAM_ID, true) == 0)
        return nullptr;
    return first_match(children_of<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(output_file, PGM_COMMON_XML_ENUM_BITSTREAM_ID),
                       [&id](const PGM_COMMON_XML_ZYD_BITSTREAM_ID* e) { return e->value == id; });
}

// Shares its name with the lookup on an output file but answers another question: which bitstream
// is assigned to the partition. The type of the first argument selects between them, and the
// string is a partition id here, not a bitstream id.
PGM_COMMON_XML_ZYD_BITSTREAM_ID* ZYD_FILE_ASSISTANT::get_bitstream_id_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = get_assignment_element(root, partition_id);
    return assignment != nullptr
               ? static_cast<PGM_COMMON_XML_ZYD_BITSTREAM_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_BITSTREAM_ID, 0, true))
               : nullptr;
}

// Looks only at the assignment's first raw file id; further ones need get_raw_file_id_elements.
PGM_COMMON_XML_ZYD_RAW_FILE_ID* ZYD_FILE_ASSISTANT::get_raw_file_id_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = get_assignment_element(root, partition_id);
    return assignment != nullptr
               ? static_cast<PGM_COMMON_XML_ZYD_RAW_FILE_ID*>(assignment->get_element(PGM_COMMON_XML_ENUM_RAW_FILE_ID, 0, true))
               : nullptr;
}

PGM_COMMON_XML_ZYD_OUTPUT_FILE* ZYD_FILE_ASSISTANT::get_output_file_element(PGM_COMMON_XML_ZYD_ZYD* root, ZYD_FILE_TYPE type)
{
    // The elements store the XML word, so the type is converted once before the search rather than
    // each element's word during it.
    const PGM_COMMON_XML_ENUM word = ZYD_DB::get_xml_enum(type);
    return first_match(get_output_file_elements(root), [word](const PGM_COMMON_XML_ZYD_OUTPUT_FILE* e) { return e->attribute.type == word; });
}

// Every device is searched, and the last one with a match decides; within a device the first match
// counts. If devices A and B, in that order, both hold "P1", the result is B's partition.
// Returning at the first match would change which one callers get.
PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    PGM_COMMON_XML_ZYD_PARTITION* found = nullptr;
    for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device : get_flash_device_elements(root))
    {
        auto* match = child_by_id<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION, partition_id);
        if (match != nullptr)
            found = match; // a later device's partition wins
    }
    return found;
}

// Stops at the first match, so for an id used in several MBRs the earliest device and MBR win, the
// reverse of the device partition lookup above.
PGM_COMMON_XML_ZYD_PARTITION* ZYD_FILE_ASSISTANT::get_mbr_partition_element(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id)
{
    for (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device : get_flash_device_elements(root))
        for (const PGM_COMMON_XML_ZYD_MBR* mbr : get_mbr_elements(root, device->attribute.id))
        {
            auto* match = child_by_id<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION, partition_id);
            if (match != nullptr)
                return match;
        }
    return nullptr;
}

namespace
{
// Works for any element class whose attributes include an id. Order, duplicates and empty ids are
// kept, so position i here matches position i of the element list.
template <class T>
std::vector<std::string> ids_of(const std::vector<T*>& elements)
{
    std::vector<std::string> ids;
    for (const T* element : elements)
        ids.push_back(element->attribute.id);
    return ids;
}

// The text of the element's first child of the class, when it has one.
bool first_child_text_is(const PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const std::string& text)
{
    // Only the first child of the kind is compared; a match in a second or later one does not
    // count.
    if (parent->get_child_count(kind, true) == 0)
        return false;
    const PGM_COMMON_XML_ELEMENT* child = parent->get_element(kind, 0, true);
    // The text is reached through an untyped pointer, so the cast holds only for kinds whose text
    // is a string, as for the two id kinds asked for below. A child without a text pointer matches
    // nothing, not even an empty text.
    return child != nullptr && child->text.ptr != nullptr && *static_cast<const std::string*>(child->text.ptr) == text;
}
} // namespace

std::vector<std::string> ZYD_FILE_ASSISTANT::get_bitstream_ids(PGM_COMMON_XML_ZYD_ZYD* root)
{
    return ids_of(get_bitstream_elements(root));
}

std::vector<std::string> ZYD_FILE_ASSISTANT::get_flash_device_ids(PGM_COMMON_XML_ZYD_ZYD* root)
{
    return ids_of(get_flash_device_elements(root));
}

std::vector<std::string> ZYD_FILE_ASSISTANT::get_raw_file_ids(PGM_COMMON_XML_ZYD_ZYD* root)
{
    return ids_of(get_raw_file_elements(root));
}

// The two ids are separate filters joined by "or", and an empty one is switched off; with both
// empty the result is empty.
std::vector<std::string> ZYD_FILE_ASSISTANT::get_partition_ids(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id,
                                                               const std::string& raw_file_id)
{
    std::vector<std::string> ids;
    for (const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment : get_assignment_elements(root))
    {
        if (!bitstream_id.empty() && first_child_text_is(assignment, PGM_COMMON_XML_ENUM_BITSTREAM_ID, bitstream_id))
            ids.push_back(assignment->attribute.partition_id);
        // This test does not depend on the one above, so an assignment of "P1" that matches both
        // the bitstream and the raw file puts "P1" in the list twice. Callers that pass both ids
        // must allow for repeats.
        if (!raw_file_id.empty() && first_child_text_is(assignment, PGM_COMMON_XML_ENUM_RAW_FILE_ID, raw_file_id))
            ids.push_back(assignment->attribute.partition_id);
    }
    return ids;
}

// Gives one type per output file, in the same order, so a type used by two output files appears
// twice.
std::vector<ZYD_FILE_TYPE> ZYD_FILE_ASSISTANT::get_output_file_types(PGM_COMMON_XML_ZYD_ZYD* root)
{
    std::vector<ZYD_FILE_TYPE> types;
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
        types.push_back(ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type));
    return types;
}

std::vector<ZYD_FILE_TYPE> ZYD_FILE_ASSISTANT::get_output_file_types(PGM_COMMON_XML_ZYD_ZYD* root, bool flash_types)
{
    std::vector<ZYD_FILE_TYPE> types;
    // Keeps the types that have a configuration device family when flash_types is true, and those
    // without one when it is false. For a type with a family, empty() is false: false != true
    // keeps it, and false != false drops it. The two calls together therefore split the full list
    // with no overlap.
    for (ZYD_FILE_TYPE type : get_output_file_types(root))
        if (ZYD_DB::get_config_device_family(type).empty() != flash_types)
            types.push_back(type);
    return types;
}
