/*
 * Turns lists of parameter and value pairs into changes of an XML element tree below a given root.
 * A setter finds or makes the container, then the element the pairs speak of, then writes the
 * pairs; info_of tells for each parameter which target takes it, under which attribute and by
 * which conversion. One list can therefore carry pairs for several nested elements, and
 * write_pairs picks out those of the element at hand. A value the element layer refuses is logged
 * and passed over, while an element that cannot be made ends the work on it. Nothing is rolled
 * back: elements and attributes written before a failure stay in the tree.
 */
#include "zyd_file_assistant.h"

#include "brisca_fmt.h"
#include "zyd_db_util.h"

#include "zyd_file_assistant_internal.h"

using namespace zyd_file_assistant_internal;

namespace
{
// Writes a value by its kind. False when the element layer refused it; the member then keeps
// what it held.
bool write_value(PGM_COMMON_XML_ELEMENT* element, const PARAM_INFO& info, const std::string& value)
{
    // The switch has no default label, so a kind without a case drops out of it and counts as
    // refused.
    switch (info.kind)
    {
    // A parameter with nothing to store is a success, which keeps write_pair from logging it as
    // invalid.
    case KIND::NONE:
        return true;
    // The value becomes the text of the element itself, so info.attribute plays no part here.
    case KIND::TEXT:
        return element->write_string(value);
    case KIND::STRING:
        return element->write_attribute_string(info.attribute, value);
    // Stored as the number 1 or 0, not as the word that was given.
    case KIND::BOOL:
        return element->write_attribute_value(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_bool(value) ? 1 : 0);
    case KIND::DWORD:
        return element->write_attribute_value(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_dword(value));
    // Whether the attribute takes the converted word is left to the element layer, whose answer
    // becomes the result.
    case KIND::ENUM:
        return element->write_attribute_enum(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(value));
    // One pair sets two attributes: the number under its own name and the use_qspi_cs flag that
    // goes with it.
    case KIND::QSPI_CS:
    {
        const bool number = element->write_attribute_value(info.attribute, ZYD_FILE_ASSISTANT::convert_string_to_dword(value));
        // The flag write stands first in the && and so runs even after a refused number; with the
        // operands swapped it would be skipped in that case.
        return element->write_attribute_value("use_qspi_cs", 1) && number;
    }
    // The value text is not read: the mere presence of the pair writes 1.
    case KIND::ALIAS_L1:
        return element->write_attribute_value(info.attribute, 1);
    }
    return false;
}

// Writes one pair; false when the value was refused. A refused value is named by its parameter
// only, never by its text, which may be a key.
bool write_pair(PGM_COMMON_XML_ELEMENT* element, const ZYD_FILE_ASSISTANT::PARAM& pair, const char* prefix)
{
    if (write_value(element, info_of(pair.first), pair.second))
        return true;
    debug_line(BRISCA::fmt_sprintf("%s - invalid value for param %d", prefix, static_cast<int>(pair.first)));
    return false;
}

// Writes every pair of the target's parameters, in list order.
void write_pairs(PGM_COMMON_XML_ELEMENT* element, TARGET target, const PARAMS& params, const char* prefix)
{
    // The result of write_pair is dropped on purpose of the loop: one refused value does not keep
    // the later pairs from being written. When a parameter comes twice, the later pair overwrites
    // the earlier one, in step with last_value, which the setters use for their lookups. Given 1
    // and then 2, the attribute ends at 2; if 2 is refused, it stays at 1.
    for (const auto& pair : params)
        if (info_of(pair.first).target == target)
            write_pair(element, pair, prefix);
}

constexpr const char* SET_OUTPUT_FILE = "Set output file";
} // namespace

// ---- the small writers ----

bool ZYD_FILE_ASSISTANT::set_settings(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // The common gate of the setters that take a whole list: a false here ends the call before
    // this setter has touched the tree.
    if (!writer_may_start(root, params, "Set settings", __LINE__))
        return false;
    // Made before any pair is looked at: a list of foreign parameters still leaves it behind.
    auto* settings = first_or_new_child<PGM_COMMON_XML_ZYD_SETTINGS>(root, PGM_COMMON_XML_ENUM_SETTINGS, "settings", __LINE__);
    if (settings == nullptr)
        return false;
    // Only a foreign parameter turns this false, and the loop goes on after it. A list of a
    // settings pair, a foreign one and another settings pair writes both settings, logs one line
    // and returns false. A value refused by write_pair is logged but leaves the result true.
    bool result = true;
    for (const PARAM& pair : params)
    {
        // The target is tested here instead of through write_pairs because write_pairs passes over
        // foreign pairs without a word, and this setter has to report them.
        if (info_of(pair.first).target == TARGET::SETTINGS)
            write_pair(settings, pair, "Set settings");
        else
        {
            debug_line(BRISCA::fmt_sprintf("Set settings - unrecognized param %d", static_cast<int>(pair.first)));
            result = false;
        }
    }
    return result;
}

bool ZYD_FILE_ASSISTANT::set_cert(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    // Only the root is checked by this first gate; a list without a certificate pair, the empty
    // list included, is turned away by missing() before the certs container is made.
    if (!root_given(root, __LINE__))
        return false;
    if (missing(params, ZYD_CMD_PARAM_CERT_CERT, "Set cert - missing inter cert in param list"))
        return false;
    auto* certs = first_or_new_child<PGM_COMMON_XML_ZYD_CERTS>(root, PGM_COMMON_XML_ENUM_CERTS, "certs", __LINE__);
    if (certs == nullptr)
        return false;
    // Every call adds a certificate; its path is the first certificate pair of the list.
    auto* cert = append_new<PGM_COMMON_XML_ZYD_CERT>(certs, PGM_COMMON_XML_ENUM_CERT);
    if (cert == nullptr)
        return false;
    // The loop leaves after the first match, where last_value would take the last: with the paths
    // a and b in the list, a is written and b is ignored. Pairs of other parameters are passed
    // over silently.
    for (const PARAM& pair : params)
        if (pair.first == ZYD_CMD_PARAM_CERT_CERT)
        {
            write_pair(cert, pair, "Set cert");
            break;
        }
    return true;
}

bool ZYD_FILE_ASSISTANT::set_flash_loader(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Set flash loader", __LINE__))
        return false;
    if (missing(params, ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, "Set flash loader - missing flash loader param"))
        return false;
    // The same flash_devices container that set_flash_device fills, so the loader ends up beside
    // the device elements, whichever setter runs first.
    auto* devices = first_or_new_child<PGM_COMMON_XML_ZYD_FLASH_DEVICES>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                                         "flash_devices", __LINE__);
    if (devices == nullptr)
        return false;
    auto* loader = first_or_new_child<PGM_COMMON_XML_ZYD_FLASH_LOADER>(devices, PGM_COMMON_XML_ENUM_FLASH_LOADER,
                                                                       "flash_loader", __LINE__);
    if (loader == nullptr)
        return false;
    // An existing loader is reused, so a second call overwrites its value and does not add another
    // loader. The pair is built from last_value, which settles a parameter given more than once
    // before anything is written.
    write_pair(loader, {ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, last_value(params, ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER)},
               "Set flash loader");
    return true;
}

// ---- raw files and assignments ----

bool ZYD_FILE_ASSISTANT::set_raw_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Set raw file", __LINE__))
        return false;
    if (missing(params, ZYD_CMD_PARAM_RAW_FILE_ID, "Set raw file - missing id in param list"))
        return false;
    auto* raw_files = first_or_new_child<PGM_COMMON_XML_ZYD_RAW_FILES>(root, PGM_COMMON_XML_ENUM_RAW_FILES, "raw_files", __LINE__);
    if (raw_files == nullptr)
        return false;
    // The id decides between update and insert: a known id gets its element changed, a new one
    // gets an element of its own. Attributes the list does not name keep their values in a known
    // element.
    auto* raw_file = child_by_id_or_new<PGM_COMMON_XML_ZYD_RAW_FILE>(raw_files, PGM_COMMON_XML_ENUM_RAW_FILE,
                                                                      last_value(params, ZYD_CMD_PARAM_RAW_FILE_ID));
    if (raw_file == nullptr)
        return false;
    // As in set_settings, a foreign parameter makes the result false without stopping the loop. A
    // caller must not read false as an untouched tree, since the pairs around the foreign one have
    // been written.
    bool result = true;
    for (const PARAM& pair : params)
    {
        if (info_of(pair.first).target == TARGET::RAW_FILE)
            write_pair(raw_file, pair, "Set raw file");
        else
        {
            debug_line(BRISCA::fmt_sprintf("Set raw file - unrecogized param enum %d", static_cast<int>(pair.first)));
            result = false;
        }
    }
    return result;
}

namespace
{
// The PUF partition holds one reference per raw-file pair, in list order; earlier ones go.
bool replace_puf_references(PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment, const PARAMS& params)
{
    // All old references go before the first new one is added, so a call replaces the set and does
    // not extend it: with a and b held and c given, only c remains. If a removal fails, the call
    // stops with the remaining references still in place and no new one added.
    for (PGM_COMMON_XML_ELEMENT* old : assignment->get_childs(PGM_COMMON_XML_ENUM_RAW_FILE_ID, true))
        if (!assignment->remove_child(old, true))
            return false;
    for (const auto& pair : params)
    {
        // Each raw-file pair needs an element of its own. write_pairs would put them all into one
        // element, where the last value would overwrite the others.
        if (pair.first != ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID)
            continue;
        auto* reference = append_new<PGM_COMMON_XML_ZYD_RAW_FILE_ID>(assignment, PGM_COMMON_XML_ENUM_RAW_FILE_ID);
        if (reference == nullptr)
            return false;
        write_pair(reference, pair, "Set assignments");
    }
    return true;
}
} // namespace

// Refused values are only logged here, so false means that the start check failed or that an
// element could not be made or removed.
bool ZYD_FILE_ASSISTANT::set_assignment(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Set assignments", __LINE__))
        return false;
    // A missing partition succeeds without a change, as callers expect of this writer.
    if (missing(params, ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "Set assignments - missing partition id"))
        return true;
    const std::string partition_id = last_value(params, ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID);
    auto* assignments = first_or_new_child<PGM_COMMON_XML_ZYD_ASSIGNMENTS>(root, PGM_COMMON_XML_ENUM_ASSIGNMENTS,
                                                                           "assignments", __LINE__);
    if (assignments == nullptr)
        return false;
    // Assignments are told apart by their partition_id attribute, not by an id, hence the search
    // with a predicate of its own in place of child_by_id_or_new.
    auto* assignment = first_match(children_of<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT),
                                   [&](const PGM_COMMON_XML_ZYD_ASSIGNMENT* a) { return a->attribute.partition_id == partition_id; });
    if (assignment == nullptr)
    {
        assignment = append_new<PGM_COMMON_XML_ZYD_ASSIGNMENT>(assignments, PGM_COMMON_XML_ENUM_ASSIGNMENT);
        if (assignment == nullptr)
            return false;
        // The key goes in at once: the search above compares it, and without it the next call for
        // this partition would find nothing and append a second assignment.
        write_pair(assignment, {ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition_id}, "Set assignments");
    }
    write_pairs(assignment, TARGET::ASSIGNMENT, params, "Set assignments");
    // Reference elements are touched only when the list carries their parameter, so a call that
    // changes other attributes leaves existing references alone.
    if (has_param(params, ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID))
    {
        // PUF is the one partition that keeps several raw-file references. With the raw files a
        // and b in the list, PUF gets two reference elements, while another partition has a single
        // one, written with a and then with b, so that b remains.
        if (partition_id == "PUF")
        {
            if (!replace_puf_references(assignment, params))
                return false;
        }
        else
        {
            auto* reference = first_or_new_child<PGM_COMMON_XML_ZYD_RAW_FILE_ID>(assignment, PGM_COMMON_XML_ENUM_RAW_FILE_ID,
                                                                                 "raw_file_id", __LINE__);
            if (reference == nullptr)
                return false;
            write_pairs(reference, TARGET::RAW_FILE_ID, params, "Set assignments");
        }
    }
    // Independent of the raw-file branch: one list may set both kinds of reference on the same
    // assignment.
    if (has_param(params, ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID))
    {
        auto* reference = first_or_new_child<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(assignment, PGM_COMMON_XML_ENUM_BITSTREAM_ID,
                                                                              "bitstream_id", __LINE__);
        if (reference == nullptr)
            return false;
        write_pairs(reference, TARGET::ASSIGNMENT_BITSTREAM_ID, params, "Set assignments");
    }
    return true;
}

// ---- bitstreams ----

bool ZYD_FILE_ASSISTANT::set_bitstream(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, "Set bitstream", __LINE__))
        return false;
    if (missing(params, ZYD_CMD_PARAM_BITSTREAM_ID, "Set bitstream - missing id in param list"))
        return false;
    auto* bitstreams = first_or_new_child<PGM_COMMON_XML_ZYD_BITSTREAMS>(root, PGM_COMMON_XML_ENUM_BITSTREAMS, "bitstreams", __LINE__);
    if (bitstreams == nullptr)
        return false;
    auto* bitstream = child_by_id_or_new<PGM_COMMON_XML_ZYD_BITSTREAM>(bitstreams, PGM_COMMON_XML_ENUM_BITSTREAM,
                                                                        last_value(params, ZYD_CMD_PARAM_BITSTREAM_ID));
    if (bitstream == nullptr)
        return false;
    // The bitstream's own attributes are written before the path is considered, so a list without
    // a path still updates them and succeeds.
    write_pairs(bitstream, TARGET::BITSTREAM, params, "Set bitstream");
    // Path settings only travel with the path they belong to.
    if (!has_param(params, ZYD_CMD_PARAM_BITSTREAM_PATH))
        return true;
    // A call deals with one path: of several in the list the last is taken, and the path settings
    // written below all go to it.
    const std::string path_text = last_value(params, ZYD_CMD_PARAM_BITSTREAM_PATH);
    // The search stays inside this bitstream. A path it already has is updated and another one is
    // added, so calls with p1, p2 and p1 again leave two path elements.
    PGM_COMMON_XML_ZYD_PATH* path = path_by_full_path(bitstream, path_text);
    if (path == nullptr)
        path = append_new<PGM_COMMON_XML_ZYD_PATH>(bitstream, PGM_COMMON_XML_ENUM_PATH);
    if (path == nullptr)
        return false;
    // Written for a path that was found as well, so the element ends up with the text given in
    // this call. For a new one this is what later searches go by.
    write_pair(path, {ZYD_CMD_PARAM_BITSTREAM_PATH, path_text}, "Set bitstream");
    write_pairs(path, TARGET::PATH, params, "Set bitstream");
    return true;
}

// ---- flash devices ----

bool ZYD_FILE_ASSISTANT::set_flash_device(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    constexpr const char* PREFIX = "Set flash device";
    if (!writer_may_start(root, params, PREFIX, __LINE__))
        return false;
    if (missing(params, ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Set flash device - missing id in param list"))
        return false;
    auto* devices = first_or_new_child<PGM_COMMON_XML_ZYD_FLASH_DEVICES>(root, PGM_COMMON_XML_ENUM_FLASH_DEVICES,
                                                                         "flash_devices", __LINE__);
    if (devices == nullptr)
        return false;
    // A known device is changed in place, so partitions and MBRs it got from earlier calls stay
    // under it.
    auto* device = child_by_id_or_new<PGM_COMMON_XML_ZYD_FLASH_DEVICE>(devices, PGM_COMMON_XML_ENUM_FLASH_DEVICE,
                                                                        last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_ID));
    if (device == nullptr)
        return false;
    write_pairs(device, TARGET::FLASH_DEVICE, params, PREFIX);
    // One partition per call, named by the last partition id; several partitions take several
    // calls with the same device id.
    if (has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID))
    {
        auto* partition = child_by_id_or_new<PGM_COMMON_XML_ZYD_PARTITION>(
            device, PGM_COMMON_XML_ENUM_PARTITION, last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID));
        if (partition == nullptr)
            return false;
        write_pairs(partition, TARGET::PARTITION, params, PREFIX);
    }
    if (has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID))
    {
        auto* mbr = child_by_id_or_new<PGM_COMMON_XML_ZYD_MBR>(device, PGM_COMMON_XML_ENUM_MBR,
                                                                last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID));
        if (mbr == nullptr)
            return false;
        write_pairs(mbr, TARGET::MBR, params, PREFIX);
        // An MBR partition is reached only through an MBR id in the same list; without that id its
        // pairs are passed over and nothing is logged. It is the same element type as a partition
        // directly under the device, but it has a target of its own, so one list can describe both
        // without mixing their values.
        if (has_param(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID))
        {
            auto* partition = child_by_id_or_new<PGM_COMMON_XML_ZYD_PARTITION>(
                mbr, PGM_COMMON_XML_ENUM_PARTITION, last_value(params, ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID));
            if (partition == nullptr)
                return false;
            write_pairs(partition, TARGET::MBR_PARTITION, params, PREFIX);
        }
    }
    return true;
}

// ---- output files ----

bool ZYD_FILE_ASSISTANT::set_output_file(PGM_COMMON_XML_ZYD_ZYD* root, const PARAMS& params)
{
    if (!writer_may_start(root, params, SET_OUTPUT_FILE, __LINE__))
        return false;
    // The container comes before the type is looked at, so a failed call still leaves it.
    auto* output_files = first_or_new_child<PGM_COMMON_XML_ZYD_OUTPUT_FILES>(root, PGM_COMMON_XML_ENUM_OUTPUT_FILES,
                                                                             "output_files", __LINE__);
    if (output_files == nullptr)
        return false;
    if (missing(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "Set output file - missing id in param list"))
        return false;
    // The type is needed in two forms: the XML word for the validity check and the log line, and
    // the file type for the search and for the provision step further down.
    const PGM_COMMON_XML_ENUM word = convert_string_to_xml_enum(last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE));
    const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(word);
    // A word of no output type would find no element by its type and add one more on every call.
    if (word == PGM_COMMON_XML_ENUM__INVALID__ || type == ZYD_INVALID_FILE_TYPE)
    {
        debug_line(BRISCA::fmt_sprintf("Set output file - unsupported output file type %d", static_cast<int>(word)));
        return false;
    }
    // There is one output file element per type, so a second call for the same type changes the
    // first element.
    PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file = get_output_file_element(root, type);
    if (output_file == nullptr)
    {
        output_file = append_new<PGM_COMMON_XML_ZYD_OUTPUT_FILE>(output_files, PGM_COMMON_XML_ENUM_OUTPUT_FILE);
        if (output_file == nullptr)
            return false;
        // The search above goes by the type, so a new element needs it before anything else; a
        // found one was matched by it.
        write_pair(output_file, {ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_TYPE)}, SET_OUTPUT_FILE);
    }
    // The helpers return nothing, so from here on the call yields true whatever they manage to
    // write. Each gets the full list and picks its own pairs from it.
    set_output_file_contents(output_file, params);
    set_output_file_file_options(output_file, params);
    set_output_file_flash_device_id(output_file, params);
    set_output_file_bitstream_id(output_file, params);
    set_output_file_secondary_file_type(output_file, params);
    set_output_file_ccert_options(output_file, params);
    // The helper makes its element without asking for a parameter first. Called for other types,
    // it would leave an empty provision_options element in them.
    if (type == ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE)
        set_output_file_provision_options(output_file, params);
    return true;
}

void ZYD_FILE_ASSISTANT::set_output_file_contents(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (output_file_given(output_file, __LINE__))
        write_pairs(output_file, TARGET::OUTPUT_FILE, params, SET_OUTPUT_FILE);
}

void ZYD_FILE_ASSISTANT::set_output_file_file_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__))
        return;
    // Unlike the reference helpers below, this one makes its element on every call, even when the
    // list holds no file option.
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_FILE_OPTIONS>(output_file, PGM_COMMON_XML_ENUM_FILE_OPTIONS,
                                                                         "file_options", __LINE__);
    if (options == nullptr)
        return;
    // These pairs go first, then the flag is settled. If an earlier call stored use_relative 1 and
    // this list has only a start address, the flag goes back to 0; if the list has both, the value
    // written here stands.
    write_pairs(options, TARGET::FILE_OPTIONS, params, SET_OUTPUT_FILE);
    // A start address given alone is an absolute one.
    if (has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR) &&
        !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_USE_RELATIVE))
        options->write_attribute_value("use_relative", 0);
}

void ZYD_FILE_ASSISTANT::set_output_file_flash_device_id(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID))
        return;
    const std::string id = last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID);
    // References are matched by device id: the same id again reuses its reference, another id adds
    // one beside it.
    PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID* reference = get_flash_device_id_element(output_file, id);
    if (reference == nullptr)
        reference = append_new<PGM_COMMON_XML_ZYD_FLASH_DEVICE_ID>(output_file, PGM_COMMON_XML_ENUM_FLASH_DEVICE_ID);
    if (reference != nullptr)
        write_pair(reference, {ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, id}, SET_OUTPUT_FILE);
}

void ZYD_FILE_ASSISTANT::set_output_file_bitstream_id(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID))
        return;
    PGM_COMMON_XML_ZYD_BITSTREAM_ID* reference =
        get_bitstream_id_element(output_file, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID));
    if (reference == nullptr)
        reference = append_new<PGM_COMMON_XML_ZYD_BITSTREAM_ID>(output_file, PGM_COMMON_XML_ENUM_BITSTREAM_ID);
    // The search took the last id and the pairs are written in list order, so with the ids a and b
    // the reference passes through a and ends at b, the one searched for. Other pairs of this
    // target go in along with the id.
    if (reference != nullptr)
        write_pairs(reference, TARGET::OUTPUT_BITSTREAM_ID, params, SET_OUTPUT_FILE);
}

namespace
{
// A new secondary file of the type, appended to the output file. None when the element layer
// refuses the type: a secondary file is known by its type, and one left at the default type
// would stand for another file, with one more on every such list.
PGM_COMMON_XML_ZYD_SECONDARY_FILE* append_secondary_file(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const std::string& type_text)
{
    // The element is finished before it joins the tree. If the type is refused, add_child is not
    // reached, and in either failure the unique_ptr deletes the element, leaving the output file
    // as it was.
    auto secondary = std::make_unique<PGM_COMMON_XML_ZYD_SECONDARY_FILE>(PGM_COMMON_XML_ENUM_SECONDARY_FILE);
    if (!write_pair(secondary.get(), {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, type_text}, SET_OUTPUT_FILE) ||
        !output_file->add_child(secondary.get(), nullptr))
        return nullptr;
    // Given up only after add_child has succeeded, as the output file owns the element from then
    // on. Without the release it would be deleted here while still in the tree. The caller may use
    // the pointer but must not delete it.
    return secondary.release();
}
} // namespace

void ZYD_FILE_ASSISTANT::set_output_file_secondary_file_type(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE))
        return;
    const std::string type_text = last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE);
    // The enum serves the comparison only; the text is kept beside it because write_pair takes
    // text and converts it itself.
    const PGM_COMMON_XML_ENUM type = convert_string_to_xml_enum(type_text);
    // A secondary file found by its type has that type already.
    auto* secondary = first_match(get_secondary_file_elements(output_file),
                                  [type](const PGM_COMMON_XML_ZYD_SECONDARY_FILE* s) { return s->attribute.type == type; });
    if (secondary == nullptr)
        secondary = append_secondary_file(output_file, type_text);
    if (secondary == nullptr)
        return;
    // The same element type as the options of the output file, but placed under the secondary file
    // and filled from a separate target, so the two sets do not mix.
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_FILE_OPTIONS>(secondary, PGM_COMMON_XML_ENUM_FILE_OPTIONS,
                                                                         "secondary_file_options", __LINE__);
    if (options == nullptr)
        return;
    write_pairs(options, TARGET::SECONDARY_FILE_OPTIONS, params, SET_OUTPUT_FILE);
    write_pairs(secondary, TARGET::SECONDARY_FILE, params, SET_OUTPUT_FILE);
}

// CCERT_TYPE is the key to the whole group: without it the other CCERT options in the list are
// passed over and no element is made.
void ZYD_FILE_ASSISTANT::set_output_file_ccert_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__) || !has_param(params, ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE))
        return;
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_CCERT_OPTIONS>(output_file, PGM_COMMON_XML_ENUM_CCERT_OPTIONS,
                                                                          "ccert_options", __LINE__);
    if (options == nullptr)
        return;
    write_pair(options,
               {ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE, last_value(params, ZYD_CMD_PARAM_OUTPUT_FILE_CCERT_OPTIONS_CCERT_TYPE)},
               SET_OUTPUT_FILE);
    write_pairs(options, TARGET::CCERT_OPTIONS, params, SET_OUTPUT_FILE);
}

void ZYD_FILE_ASSISTANT::set_output_file_provision_options(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const PARAMS& params)
{
    if (!output_file_given(output_file, __LINE__))
        return;
    // A later call finds this element again and changes only the attributes its pairs name.
    auto* options = first_or_new_child<PGM_COMMON_XML_ZYD_PROVISION_OPTIONS>(output_file, PGM_COMMON_XML_ENUM_PROVISION_OPTIONS,
                                                                              "provision_options", __LINE__);
    if (options != nullptr)
        write_pairs(options, TARGET::PROVISION_OPTIONS, params, SET_OUTPUT_FILE);
}
