/*
 * Removes elements from a setup tree and renames partitions and MBRs. The removal entry point
 * picks a remover by command option. Except for output files, a remover hands a REMOVAL row and a
 * small function to remove_in_container, which checks the call, fetches the group's container,
 * lets the function take out its target and then drops the container if it is empty. Output files
 * have their own path, because a reference can be stripped from all of them at once. Removing
 * something that is not there counts as success, while a missing identity gives false; a rename
 * without a target also gives false.
 */
#include "zyd_file_assistant.h"

#include "zyd_db_util.h"

#include "zyd_file_assistant_internal.h"

using namespace zyd_file_assistant_internal;

// ---- removal and renames ----

namespace
{
// What the removers of one group share: the prefix of their debug lines, their missing-identity
// line, the identity parameter, and the container with the kinds of child that keep it (the
// second one _INVALID__ when there is one).
struct REMOVAL
{
    const char* prefix;
    const char* missing_line;
    PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM identity;
    PGM_COMMON_XML_ENUM container_kind;
    // Text of the internal error for a container that is counted but cannot be fetched.
    const char* container_tag;
    PGM_COMMON_XML_ENUM kept_by;
    PGM_COMMON_XML_ENUM also_kept_by;
};

constexpr REMOVAL RAW_FILE_REMOVAL = {"Remove raw file", "Remove raw file - missing id in param list",
                                      ZYD_CMD_PARAM_RAW_FILE_ID, PGM_COMMON_XML_ENUM_RAW_FILES, "raw_files",
                                      PGM_COMMON_XML_ENUM_RAW_FILE, PGM_COMMON_XML_ENUM__INVALID__};
constexpr REMOVAL ASSIGNMENT_REMOVAL = {"Remove assignments", "Remove assignments - missing partition id",
                                        ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, PGM_COMMON_XML_ENUM_ASSIGNMENTS, "assignments",
                                        PGM_COMMON_XML_ENUM_ASSIGNMENT, PGM_COMMON_XML_ENUM__INVALID__};
// Loaders and devices share one container, so this row and the next list both kinds: removing the
// last device must not take a remaining loader with it. With one loader and no device, removing
// the loader leaves 0 and 0, and the container goes.
constexpr REMOVAL FLASH_LOADER_REMOVAL = {"Remove flash loader", "Remove flash loader - missing id in param list",
                                          ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, PGM_COMMON_XML_ENUM_FLASH_DEVICES, "flash_devices",
                                          PGM_COMMON_XML_ENUM_FLASH_DEVICE, PGM_COMMON_XML_ENUM_FLASH_LOADER};
constexpr REMOVAL FLASH_DEVICE_REMOVAL = {"Remove flash device", "Remove flash device - missing id in param list",
                                          ZYD_CMD_PARAM_FLASH_DEVICE_ID, PGM_COMMON_XML_ENUM_FLASH_DEVICES, "flash_devices",
                                          PGM_COMMON_XML_ENUM_FLASH_DEVICE, PGM_COMMON_XML_ENUM_FLASH_LOADER};
constexpr REMOVAL BITSTREAM_REMOVAL = {"Remove bitstream", "Remove bitstream - missing id in param list",
                                       ZYD_CMD_PARAM_BITSTREAM_ID, PGM_COMMON_XML_ENUM_BITSTREAMS, "bitstreams",
                                       PGM_COMMON_XML_ENUM_BITSTREAM, PGM_COMMON_XML_ENUM__INVALID__};

bool keeps(const PGM_COMMON_XML_ELEMENT* container, PGM_COMMON_XML_ENUM kind)
{
    // The invalid kind is ruled out first, so an unused second slot does not count as keeping the
    // container.
    return kind != PGM_COMMON_XML_ENUM__INVALID__ && container->get_child_count(kind, true) != 0;
}

// Removes the container from the root when no child of its kinds is left.
void remove_if_emptied(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ELEMENT* container, PGM_COMMON_XML_ENUM kept_by,
                       PGM_COMMON_XML_ENUM also_kept_by)
{
    // The children are counted now, so this has to run after the removal. A container that was
    // already empty before the call goes as well.
    if (!keeps(container, kept_by) && !keeps(container, also_kept_by))
        root->remove_child(container, true);
}

// Takes the result of a lookup as it is: null means not found and leaves the tree alone.
void remove_if_found(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ELEMENT* child)
{
    if (child != nullptr)
        parent->remove_child(child, true);
}

// Removes the first child for which matches holds, when there is one.
template <class T, class MATCH>
void remove_first(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, MATCH matches)
{
    // The search is over before the removal starts, so the children are not changed while they are
    // walked. Further matches stay: of two assignments with the same partition_id, one call
    // removes one.
    remove_if_found(parent, first_match(children_of<T>(parent, kind), matches));
}

template <class T>
void remove_first_by_id(PGM_COMMON_XML_ELEMENT* parent, PGM_COMMON_XML_ENUM kind, const std::string& id)
{
    remove_if_found(parent, child_by_id<T>(parent, kind, id));
}

// What a remover does to its group's container, given the identity value and the whole list.
using REMOVE_FROM = void (*)(PGM_COMMON_XML_ELEMENT* container, const std::string& id, const PARAMS& params);

// The steps every remover but the output-file one shares.
bool remove_in_container(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params, const REMOVAL& removal, REMOVE_FROM remove_from, int line)
{
    // The line is that of the public remover, so a report points at the operation that was asked
    // for.
    if (!writer_may_start(root, params, removal.prefix, line))
        return false;
    // Comes before the container test, so a list without the identity is refused even when there
    // is nothing to remove.
    if (missing(params, removal.identity, removal.missing_line))
        return false;
    // An absent group already is the wanted state, hence true.
    if (root->get_child_count(removal.container_kind, true) == 0)
        return true;
    PGM_COMMON_XML_ELEMENT* container = root->get_element(removal.container_kind, 0, true);
    if (container == nullptr)
    {
        internal_error(removal.container_tag, line);
        return false;
    }
    // The whole list goes along because flash devices and bitstreams can be removed in part. After
    // the next step the container may be out of the tree and must not be used again.
    remove_from(container, last_value(params, removal.identity), params);
    remove_if_emptied(root, container, removal.kept_by, removal.also_kept_by);
    // Also reached when no child matched, so true does not prove that something was removed.
    return true;
}

void remove_raw_file_from(PGM_COMMON_XML_ELEMENT* raw_files, const std::string& id, const PARAMS&)
{
    remove_first_by_id<PGM_COMMON_XML_ZYD_RAW_FILE>(raw_files, PGM_COMMON_XML_ENUM_RAW_FILE, id);
}

// An assignment is identified by the partition it names, not by an id of its own, hence the
// predicate instead of the id lookup.
void remove_assignment_from(PGM_COMMON_XML_ELEMENT* assignments, const std::string& partition_id, const PARAMS&)
{
    remove_first<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT, [&partition_id](const auto* a) {
        return a->attribute.partition_id == partition_id;
    });
}

// A flash loader is identified by its text value, which the id lookup does not cover.
void remove_flash_loader_from(PGM_COMMON_XML_ELEMENT* devices, const std::string& name, const PARAMS&)
{
    remove_first<PGM_COMMON_XML_ZYD_FLASH_LOADER>(devices, PGM_COMMON_XML_ENUM_FLASH_LOADER,
                                                  [&name](const auto* loader) { return loader->value == name; });
}

// The most specific identifiers of the list decide: a partition, an MBR or an MBR's partition,
// and the whole device only when the list names neither a partition nor an MBR.
void remove_flash_device_from(PGM_COMMON_XML_ELEMENT* devices, const std::string& id, const PARAMS& params)
{
    auto* device = child_by_id<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(devices, PGM_COMMON_XML_ENUM_FLASH_DEVICE, id);
    if (device == nullptr)
        return;
    // Both flags are taken up front because the last test needs them together. The two removals
    // are independent: a list with partition P1 and MBR M1 takes out both and keeps the device.
    const bool names_partition = has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID);
    const bool names_mbr = has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID);
    if (names_partition)
        remove_first_by_id<PGM_COMMON_XML_ZYD_PARTITION>(device, PGM_COMMON_XML_ENUM_PARTITION,
                                                         last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID));
    if (names_mbr)
    {
        auto* mbr = child_by_id<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR, last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID));
        // With an MBR partition in the list, that partition goes and the MBR stays, even if no
        // such partition is found. Without one, the MBR goes as a whole.
        if (mbr != nullptr && has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID))
            remove_first_by_id<PGM_COMMON_XML_ZYD_PARTITION>(mbr, PGM_COMMON_XML_ENUM_PARTITION,
                                                             last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID));
        else if (mbr != nullptr)
            device->remove_child(mbr, true);
    }
    // Tests what the list named, not what was found, so an unknown partition or MBR id does not
    // cost the whole device.
    if (!names_partition && !names_mbr)
        devices->remove_child(device, true);
}

// With a path in the list only that path goes, and the bitstream stays even without paths;
// with an "hps_path" too only that attribute is cleared, and only when it names the same file.
void remove_bitstream_from(PGM_COMMON_XML_ELEMENT* bitstreams, const std::string& id, const PARAMS& params)
{
    auto* bitstream = child_by_id<PGM_COMMON_XML_ZYD_BITSTREAM>(bitstreams, PGM_COMMON_XML_ENUM_BITSTREAM, id);
    if (bitstream == nullptr)
        return;
    // No path in the list means the bitstream as a whole, together with its paths.
    if (!has_param(params, ZYD_CMD_PARAM_BITSTREAM_PATH))
    {
        bitstreams->remove_child(bitstream, true);
        return;
    }
    PGM_COMMON_XML_ZYD_PATH* path = path_by_full_path(bitstream, last_value(params, ZYD_CMD_PARAM_BITSTREAM_PATH));
    // An unknown path changes nothing; the bitstream is not removed in its place.
    if (path == nullptr)
        return;
    // Both sides of the comparison go through fullpath, so that different spellings of one file
    // can match. When the names differ, the attribute stays as it is, and the path element is kept
    // either way.
    if (!has_param(params, ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH))
        bitstream->remove_child(path, true);
    else if (FIO_PATH(path->attribute.hps_path).fullpath() == FIO_PATH(last_value(params, ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH)).fullpath())
        path->write_attribute_string("hps_path", "");
}

// The parts of one output file that the list names, or the output file itself when it names none.
void remove_from_output_file(PGM_COMMON_XML_ELEMENT* output_files, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    // The three parts are handled independently: a list with a secondary type and a bitstream id
    // removes one match of each and keeps the output file.
    const bool names_secondary = has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE);
    const bool names_device = has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID);
    const bool names_bitstream = has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID);
    if (names_secondary)
    {
        const PGM_COMMON_XML_ENUM type =
            ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE));
        remove_first<PGM_COMMON_XML_ZYD_SECONDARY_FILE>(output_file, PGM_COMMON_XML_ENUM_SECONDARY_FILE,
                                                        [type](const auto* secondary) { return secondary->attribute.type == type; });
    }
    if (names_device)
        remove_if_found(output_file,
                        ZYD_FILE_ASSISTANT::get_flash_device_id_element(output_file, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID)));
    if (names_bitstream)
        remove_if_found(output_file,
                        ZYD_FILE_ASSISTANT::get_bitstream_id_element(output_file, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID)));
    // As with flash devices, the list decides and not the outcome: a named part that is not found
    // still leaves the output file in place.
    if (!names_secondary && !names_device && !names_bitstream)
        output_files->remove_child(output_file, true);
}
} // namespace

bool ZYD_FILE_ASSISTANT::remove(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, const PARAMS& params)
{
    if (!root_given(root, __LINE__))
        return false;
    // Only dispatches: the list is passed on unchanged, and the remover chosen does its own checks
    // on it.
    switch (option)
    {
    case ZYD_CMD_OPT_RAW_FILE:
        return remove_raw_file(root, params);
    case ZYD_CMD_OPT_ASSIGNMENT:
        return remove_assignment(root, params);
    case ZYD_CMD_OPT_OUTPUT_FILE:
        return remove_output_file(root, params);
    case ZYD_CMD_OPT_FLASH_LOADER:
        return remove_flash_loader(root, params);
    case ZYD_CMD_OPT_FLASH_DEVICE:
        return remove_flash_device(root, params);
    case ZYD_CMD_OPT_BITSTREAM:
        return remove_bitstream(root, params);
    default: // certificates and the settings cannot be removed
        internal_error("Unsupported option in psf remove function", __LINE__);
        return false;
    }
}

bool ZYD_FILE_ASSISTANT::remove_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, RAW_FILE_REMOVAL, remove_raw_file_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, ASSIGNMENT_REMOVAL, remove_assignment_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, FLASH_LOADER_REMOVAL, remove_flash_loader_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_flash_device(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, FLASH_DEVICE_REMOVAL, remove_flash_device_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    return remove_in_container(root, params, BITSTREAM_REMOVAL, remove_bitstream_from, __LINE__);
}

bool ZYD_FILE_ASSISTANT::remove_output_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Remove output file", __LINE__))
        return false;
    // Unlike the other removers, an absent container is answered before the identity is looked at.
    if (root->get_child_count(PGM_COMMON_XML_ENUM_OUTPUT_FILES, true) == 0)
        return true;
    PGM_COMMON_XML_ELEMENT* output_files = root->get_element(PGM_COMMON_XML_ENUM_OUTPUT_FILES, 0, true);
    if (output_files == nullptr)
    {
        internal_error("output_files", __LINE__);
        return false;
    }
    // Turns false only when the list has neither a type nor a reference id. The clean-up at the
    // end runs in that case too.
    bool result = true;
    // The type is the identity of an output file. With both reference ids but no type, the flash
    // device id is used and the bitstream id is ignored; with a type, both are handled.
    if (!has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE))
    {
        // Without a type, a reference is stripped from every output file.
        if (has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID))
            remove_output_file_flash_device_id(root, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID));
        else if (has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID))
            remove_output_file_bitstream_id(root, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID));
        else
        {
            debug_line("Remove output file - missing id in param list");
            result = false;
        }
    }
    else
    {
        // The text becomes an XML enum and then a file type, which is the key
        // get_output_file_element searches by. When no output file has that type, the result stays
        // true.
        const ZYD_FILE_TYPE type =
            ZYD_DB_UTIL::get_zyd_file_type_enum(convert_string_to_xml_enum(last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE)));
        if (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file = get_output_file_element(root, type))
            remove_from_output_file(output_files, output_file, params);
    }
    // Stripping references leaves the output files themselves in place, so without a type the
    // container goes only if it held no output file to begin with.
    remove_if_emptied(root, output_files, PGM_COMMON_XML_ENUM_OUTPUT_FILE, PGM_COMMON_XML_ENUM__INVALID__);
    return result;
}

bool ZYD_FILE_ASSISTANT::remove_output_file_flash_device_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    if (!root_given(root, __LINE__))
        return false;
    // Takes at most one reference from each output file. The children removed belong to the output
    // files, not to their container, so the collected list stays valid during the walk. The true
    // below does not say whether a reference was found.
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
        remove_if_found(output_file, get_flash_device_id_element(output_file, id));
    return true;
}

bool ZYD_FILE_ASSISTANT::remove_output_file_bitstream_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id)
{
    if (!root_given(root, __LINE__))
        return false;
    // An output file that loses its last bitstream reference here is kept; removing it takes a
    // call with its type.
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : get_output_file_elements(root))
        remove_if_found(output_file, get_bitstream_id_element(output_file, id));
    return true;
}

namespace
{
// Accepts the lookup result straight from the caller, so a null element is logged and refused here
// for all three renames. Only the element's own id is written: an assignment that names a
// partition in its partition_id keeps the old text.
bool rename(PGM_COMMON_XML_ELEMENT* element, const std::string& new_id, const char* not_found_line)
{
    if (element == nullptr)
    {
        debug_line(not_found_line);
        return false;
    }
    element->write_attribute_string("id", new_id);
    return true;
}
} // namespace

bool ZYD_FILE_ASSISTANT::modify_partition_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id, const std::string& partition_id,
                                             const std::string& flash_device_id)
{
    // The && matters: the lookup is an argument of rename and so runs only after the root has
    // passed its check.
    return root_given(root, __LINE__) &&
           rename(get_partition_element(root, partition_id, flash_device_id), new_id, "Modify partition id - partition not found");
}

bool ZYD_FILE_ASSISTANT::modify_mbr_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id, const std::string& mbr_id,
                                       const std::string& flash_device_id)
{
    return root_given(root, __LINE__) && rename(get_mbr_element(root, mbr_id, flash_device_id), new_id, "Modify mbr id - mbr not found");
}

bool ZYD_FILE_ASSISTANT::modify_mbr_partition_id(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& new_id,
                                                 const std::string& partition_id, const std::string& flash_device_id,
                                                 const std::string& mbr_id)
{
    // Three ids locate the element: the flash device, the MBR on it and the partition within that
    // MBR. modify_partition_id takes no MBR id and uses a different lookup.
    return root_given(root, __LINE__) && rename(get_mbr_partition_element(root, partition_id, flash_device_id, mbr_id), new_id,
                                                "Modify mbr partition id - mbr partition not found");
}
