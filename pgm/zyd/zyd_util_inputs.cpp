// Checks of one input: an image file, a bitstream with its signing and encryption settings, a
// raw file, the input of a flash partition, and the remote-update rule for several SRAM object
// files on one flash device.
#include "zyd_util.h"

#include <algorithm>
#include <initializer_list>

#include "fio_file_system.h"
#include "gen_input_file.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmdev_dev_info.h"
#include "pgmio_pofio_util.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_util_index.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
constexpr const char* FAILED_TO_PARSE = "Failed to parse %s. The file is corrupted or the targeted device is not supported.";

bool is_one_of(FIO_EXTENSION_TYPE kind, std::initializer_list<FIO_EXTENSION_TYPE> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Programmer-object-like files, which the writer library prechecks.
bool is_pof_like(FIO_EXTENSION_TYPE kind)
{
    return is_one_of(kind, {FIO_EXT_POF, FIO_EXT_SOF, FIO_EXT_MSF, FIO_EXT_PMSF, FIO_EXT_JIC, FIO_EXT_POF_LIKE});
}

// Key and chain inputs, which a bitstream may name without a device. The key-encryption file
// belongs here with the others, as the conversions of key inputs treat it.
bool needs_no_device(FIO_EXTENSION_TYPE kind)
{
    return is_one_of(kind, {FIO_EXT_CDF, FIO_EXT_EKP, FIO_EXT_VKY, FIO_EXT_VEK, FIO_EXT_FUSE, FIO_EXT_CCERT});
}

// Always returns false, so a check can set its sentence and leave in one statement, or follow a
// condition with || and touch the error only when that condition fails.
bool fail(std::string& error, const std::string& sentence)
{
    error = sentence;
    return false;
}

// Whether an existing input opens as the regular file its reader needs; false with a sentence
// that starts with what the file is, then says why.
bool readable_file(const FIO_PATH& path, const char* what, std::string& error)
{
    GEN_INPUT_FILE file;
    std::string reason;
    // The short circuit keeps the error unchanged when the file opens; the reason from the attempt
    // is used only for the sentence of a failure.
    return file.open(path.fullpath(), GEN_INPUT_KIND::REGULAR, reason) ||
           fail(error, BRISCA::fmt_sprintf("%s %s %s.", what, path.fullpath(), reason));
}

struct RAW_FILE_KIND
{
    PGM_COMMON_XML_ENUM type;
    FIO_FILE_TYPE kind;
};

// Pairs the type a raw file carries in the setup with the file type that the lists of accepted
// inputs use. A type without a row here is refused whatever the output accepts, so a new raw file
// type needs a row first.
constexpr RAW_FILE_KIND RAW_FILE_KINDS[] = {
    {PGM_COMMON_XML_ENUM_HEX, FIO_HEX_FILE}, {PGM_COMMON_XML_ENUM_RBF, FIO_RBF_FILE}, {PGM_COMMON_XML_ENUM_PUF, FIO_PUF_FILE},
    {PGM_COMMON_XML_ENUM_WKEY, FIO_WKEY_FILE}, {PGM_COMMON_XML_ENUM_ZIP, FIO_ZIP_FILE},
};

bool accepts(const std::vector<FIO_FILE_TYPE>& input_types, FIO_FILE_TYPE kind)
{
    return std::find(input_types.begin(), input_types.end(), kind) != input_types.end();
}

// The steps of check_bitstream after its invariants; the caller sets the flag from the outcome.
bool check_bitstream_steps(const PGM_COMMON_XML_ZYD_ZYD* root, const std::string& id,
                           const std::vector<FIO_FILE_TYPE>& input_types, std::string& error)
{
    // The paths of the first bitstream of that id; none without such a bitstream.
    const std::vector<PGM_COMMON_XML_ZYD_PATH*> paths = ZYD_FILE_ASSISTANT::get_path_elements(for_reading(root), id);
    // A bitstream that exists but has no path gives the same empty list as an unknown identifier,
    // and so the same sentence.
    if (paths.empty())
        return fail(error, BRISCA::fmt_sprintf("Missing settings for bitstream ID %s.", id));
    // Only the first path is checked, both as an image and for its signing and encryption
    // settings.
    const PGM_COMMON_XML_ZYD_PATH* path = paths.front();
    const FIO_PATH image(path->value);
    const PGM_DEVICE* device = nullptr;
    std::string device_name;
    // The last argument asks for raw binary images to be parsed too, since the checks below need
    // the device that parsing finds.
    if (!ZYD_UTIL::precheck_input_file(image, &device, device_name, error, true))
        return false;
    // Key and chain inputs skip the device, the family and the accepted input types alike, and go
    // straight to the signing and encryption settings.
    if (!needs_no_device(extension_kind(image)))
    {
        // The precheck also passes files of kinds it does not parse, and these leave the device
        // null. They have to be turned away here, before the family is asked for.
        if (device == nullptr)
            return fail(error, ZYD_UTIL::get_parse_failure_text(image));
        if (!ZYD_DB_UTIL::is_supported_family(device->get_family()))
            return fail(error, BRISCA::fmt_sprintf("Device %s is not supported.", device_name));
        if (!accepts(input_types, fio_get_file_type(image.extension())))
            return fail(error, BRISCA::fmt_sprintf("Input file type '%s' is not supported by the specified output file type.",
                                                   image.extension()));
    }
    // Encryption is looked at only once signing has passed, so the error holds the sentence of the
    // first problem.
    return ZYD_UTIL::check_bitstream_signing_settings(root, path, error) &&
           ZYD_UTIL::check_bitstream_encryption_settings(path, error);
}

// The steps of check_raw_file once the raw file the identifier names is found (null: none).
bool check_found_raw_file(const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file, const std::string& id,
                          const std::vector<FIO_FILE_TYPE>& input_types, std::string& error)
{
    if (raw_file == nullptr)
        return fail(error, BRISCA::fmt_sprintf("Missing raw file setting for raw_file_id %s", id));
    if (!raw_file_has_path(*raw_file, error))
        return false;
    // The number serves the two sentences below; the row is found by the enumerator itself.
    const auto type = static_cast<std::uint32_t>(raw_file->attribute.type);
    const auto row = std::find_if(std::begin(RAW_FILE_KINDS), std::end(RAW_FILE_KINDS),
                                  [raw_file](const RAW_FILE_KIND& r) { return r.type == raw_file->attribute.type; });
    if (row == std::end(RAW_FILE_KINDS))
        return fail(error, BRISCA::fmt_sprintf("Unrecogized raw file type %u", type));
    // The type is known here but may still not suit the output: a HEX raw file finds its row, yet
    // fails when the accepted types hold only FIO_RBF_FILE.
    return accepts(input_types, row->kind) || fail(error, BRISCA::fmt_sprintf("Unrecognized input file type %u", type));
}

// The setup assistant's lookups, for a single question.
class ASSISTANT_LOOKUP
{
public:
    // Offers the same two lookups as the index, so check_assignment_steps can take either. It
    // builds no tables, which suits a caller that asks about one partition and is done.
    explicit ASSISTANT_LOOKUP(const PGM_COMMON_XML_ZYD_ZYD* root) : m_root(for_reading(root)) {}

    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment(const std::string& partition_id)
    {
        return ZYD_FILE_ASSISTANT::get_assignment_element(m_root, partition_id);
    }
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file(const std::string& id) { return ZYD_FILE_ASSISTANT::get_raw_file_element(m_root, id); }

private:
    PGM_COMMON_XML_ZYD_ZYD* m_root;
};

// The steps of check_assignment after its invariants, with the lookups of LOOKUP (the setup
// assistant's, or a walk's index).
template <class LOOKUP>
bool check_assignment_steps(const PGM_COMMON_XML_ZYD_ZYD* root, LOOKUP& lookup, const std::string& partition_id,
                            const std::vector<FIO_FILE_TYPE>& input_types, bool& assigned, std::string& error,
                            bool& error_text_flag)
{
    // Reset first, so that a partition without an assignment returns true with the flag false:
    // there is nothing to check, and the caller can tell this from an input that passed.
    assigned = false;
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = lookup.assignment(partition_id);
    if (assignment == nullptr)
        return true;
    // The bitstream reference is taken before any raw-file reference, in the same order as
    // input_file_text. Both places must agree, or a walk would check one file and place another.
    if (!assignment->bitstream_id.empty())
    {
        // Set before the check runs, so an input that fails still counts as assigned.
        assigned = true;
        return ZYD_UTIL::check_bitstream(root, assignment->bitstream_id.front(), input_types, error, error_text_flag);
    }
    if (!assignment->raw_file_id.empty())
    {
        assigned = true;
        const std::string& id = assignment->raw_file_id.front()->value;
        // This branch leaves error_text_flag as the caller had it; only the bitstream branch
        // writes it, through check_bitstream.
        return check_found_raw_file(lookup.raw_file(id), id, input_types, error);
    }
    // An assignment that names neither kind of input is an error, unlike a missing assignment, and
    // leaves the assigned flag false.
    return fail(error, BRISCA::fmt_sprintf("Missing input setting for partition %s", partition_id));
}

constexpr const char* MULTIPLE_SOF_WITHOUT_REMOTE_UPDATE =
    "Multiple SOF files been assigned to the flash device. However, the flash device does not have remote update "
    "feature enabled. Make sure there is only one SOF file been assigned to device flash partition. If you want to "
    "create the programming file for remote update, make sure there are multiple SOF files being added into Input "
    "Files tab, then you remove the existing flash device and add the new flash device again in Configuration Device tab.";

// The first SRAM object file among the inputs of the names' assignments, and whether there is
// more than one. One index serves the walk, so a setup of many partitions costs no scan per
// assignment.
bool several_sram_object_files(PGM_COMMON_XML_ZYD_ZYD* root, const PARTITION_NAMES* names, FIO_PATH& first)
{
    // Counts assignments, not distinct files: one SRAM object file placed in two partitions counts
    // as two.
    unsigned count = 0;
    ZYD_UTIL_SETUP_INDEX index(root);
    for (const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment : ZYD_FILE_ASSISTANT::get_assignment_elements(root))
    {
        if (!considers(names, assignment->attribute.partition_id))
            continue;
        // The full path of a path is empty only for the empty path.
        const FIO_PATH input = index.input_file_path(assignment);
        if (input.empty() || extension_kind(input) != FIO_EXT_SOF)
            continue;
        // The old count is compared, so only the first match is stored. With three matches the
        // count ends at 3 while first keeps the file of match one; with a single match first is
        // set, but the result is false.
        if (count++ == 0)
            first = input;
    }
    return count > 1;
}

bool has_remote_update_layout(const PGM_DEVICE& device)
{
    const PGMDEV_DEV_INFO_MANAGER manager(false, 0);
    const PGMDEV_DEV_INFO* record = manager.get_db_by_device(device.get_device_enum());
    // A device without a record in the database counts as having no such layout.
    return record != nullptr && record->boot_info;
}
} // namespace

// Runs from the cheapest test to the dearest: the file exists, it opens, it parses. The name and
// the error are cleared here but the device pointer is not, so callers set it to null beforehand
// and can then see whether parsing found a device.
bool ZYD_UTIL::precheck_input_file(const FIO_PATH& path, const PGM_DEVICE** device, std::string& device_name,
                                   std::string& error, bool rbf_precheck)
{
    if (device == nullptr)
    {
        internal_error("device", __LINE__);
        return false;
    }
    device_name.clear();
    error.clear();
    if (!check_file_exist(path, error))
        return false;
    // An image that cannot be read is named so, not as corrupted.
    if (!readable_file(path, "The input file", error))
        return false;
    const FIO_EXTENSION_TYPE kind = extension_kind(path);
    // Kinds that neither branch handles pass once they exist and open, with no device reported. A
    // raw binary file is treated the same way when rbf_precheck is false.
    bool parsed = true;
    if (is_pof_like(kind))
        parsed = PGMIO_POFIO_UTIL_EXPORT::precheck_pof(path, device, device_name, true, false);
    else if (kind == FIO_EXT_RBF && rbf_precheck)
        parsed = PGMIO_POFIO_UTIL_EXPORT::precheck_rbf(path, device, device_name, true);
    return parsed || fail(error, get_parse_failure_text(path));
}

std::string ZYD_UTIL::get_parse_failure_text(const FIO_PATH& path)
{
    return BRISCA::fmt_sprintf(FAILED_TO_PARSE, path.fullpath());
}

// The path may be several file names joined by semicolons, and each piece must exist. The error is
// written only for a missing piece, so it keeps its earlier text on success.
bool ZYD_UTIL::check_file_exist(FIO_PATH path, std::string& error)
{
    bool all_exist = true;
    for (const std::string& piece : PGM_COMMON::split_string(path.fullpath(), ";", true, false, 0xFFFFFFFF, {}, "", true))
        if (!FIO_FILE_SYSTEM::exists(FIO_PATH(piece)))
        {
            error = BRISCA::fmt_sprintf(
                "Cannot find '%s'. Make sure the file is located at the expected location or update the setting.", piece);
            // The loop goes on after a missing piece and each one overwrites the sentence. If the
            // first and third of three files are missing, the error names the third.
            all_exist = false;
        }
    return all_exist;
}

bool ZYD_UTIL::check_bitstream(const PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_BITSTREAM_ID* bitstream_id,
                               const std::vector<FIO_FILE_TYPE>& input_types, std::string& error, bool& error_text_flag)
{
    // A broken invariant returns before the outputs are reset, so the error and the flag keep the
    // caller's values.
    if (root == nullptr || bitstream_id == nullptr)
    {
        internal_error(root == nullptr ? "object" : "bitstream_id", __LINE__);
        return false;
    }
    error_text_flag = false;
    // Must come before the steps: the flag is derived from whether the error holds text, and text
    // left from an earlier check would set it on a pass.
    error.clear();
    const bool passed = check_bitstream_steps(root, bitstream_id->value, input_types, error);
    error_text_flag = !error.empty();
    return passed;
}

bool ZYD_UTIL::check_bitstream_signing_settings(const PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_PATH* path,
                                                std::string& error)
{
    if (root == nullptr || path == nullptr)
    {
        internal_error(root == nullptr ? "object" : "path", __LINE__);
        return false;
    }
    const auto& settings = path->attribute;
    // With signing off the remaining signing settings are not examined, so leftover file names do
    // no harm here.
    if (settings.signing == PGM_COMMON_XML_ENUM_OFF)
        return true;
    if (settings.sign_later)
        return fail(error, "The signing and sign_later options cannot both be enabled at the same time");
    if (settings.signing_pem_file.empty())
        return fail(error, "Missing pem file");
    // Existence is tested first so that a missing file gets the sentence about its location, and
    // only a file that is there can be reported as unreadable.
    if (!check_file_exist(settings.signing_pem_file, error) ||
        !readable_file(FIO_PATH(settings.signing_pem_file), "The PEM file", error))
        return false;
    const std::vector<ZYD_FILE_TYPE> types = ZYD_FILE_ASSISTANT::get_output_file_types(for_reading(root));
    // Only the first output file type decides whether the vky file is needed. For any other type,
    // or with no output at all, the signing settings are complete at this point.
    if (types.empty() || types.front() != ZYD_HELPER_RBF_FILE_TYPE)
        return true;
    if (settings.vky_file.empty())
        return fail(error, "Missing vky file");
    return check_file_exist(settings.vky_file, error);
}

bool ZYD_UTIL::check_bitstream_encryption_settings(const PGM_COMMON_XML_ZYD_PATH* path, std::string& error)
{
    if (path == nullptr)
    {
        internal_error("path", __LINE__);
        return false;
    }
    const auto& settings = path->attribute;
    // Encryption needs both the key file and the key; either one alone fails.
    if (settings.encryption && (settings.key_file1.empty() || settings.key1.empty()))
        return fail(error, "Missing key_file or key is not set.");
    // Finalizing now is settled entirely inside this branch, so the checks below it apply only
    // when finalize_encryption is off.
    if (settings.finalize_encryption)
    {
        if (settings.finalize_encryption_later)
            return fail(error,
                        "The finalize_encryption and finalize_encryption_later options cannot both be enabled at the same time");
        if (settings.vek_file.empty())
            return fail(error, "Missing VEK file");
        return check_file_exist(settings.vek_file, error);
    }
    // Finalizing is off here, so a VEK file would go unused; the contradiction is reported instead
    // of ignored.
    if (!settings.vek_file.empty())
        return fail(error, "VEK file is specified but finalize encryption option is not enabled");
    // Putting off the finalization requires putting off the signing as well:
    // finalize_encryption_later with sign_later passes, without it fails.
    if (settings.finalize_encryption_later && !settings.sign_later)
        return fail(error, "Cannot skip encryption finalization if signing is enabled");
    return true;
}

// Finds the raw file through the setup assistant and leaves the rest to the steps shared with
// check_assignment. Neither the error nor the flag is reset, so on success the error keeps what
// the caller had in it.
bool ZYD_UTIL::check_raw_file(const PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_RAW_FILE_ID* raw_file_id,
                              const std::vector<FIO_FILE_TYPE>& input_types, std::string& error, bool& /*error_text_flag*/)
{
    if (root == nullptr || raw_file_id == nullptr)
    {
        internal_error(root == nullptr ? "object" : "raw_file_id", __LINE__);
        return false;
    }
    return check_found_raw_file(ZYD_FILE_ASSISTANT::get_raw_file_element(for_reading(root), raw_file_id->value),
                                raw_file_id->value, input_types, error);
}

bool ZYD_UTIL::check_assignment(const PGM_COMMON_XML_ZYD_ZYD* root, const std::string& partition_id,
                                const std::vector<FIO_FILE_TYPE>& input_types, bool& assigned, std::string& error,
                                bool& error_text_flag)
{
    if (root == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    // Each call searches the setup afresh. A walk over many partitions should use
    // check_indexed_assignment, which takes the same steps with one index.
    ASSISTANT_LOOKUP lookup(root);
    return check_assignment_steps(root, lookup, partition_id, input_types, assigned, error, error_text_flag);
}

// Does not test the root, which must not be null. The index must be built on that same root:
// assignments and raw files come from the index, while bitstreams are looked up through the root.
bool zyd_util_internal::check_indexed_assignment(const PGM_COMMON_XML_ZYD_ZYD* root, ZYD_UTIL_SETUP_INDEX& index,
                                                 const std::string& partition_id, const std::vector<FIO_FILE_TYPE>& input_types,
                                                 bool& assigned, std::string& error, bool& error_text_flag)
{
    return check_assignment_steps(root, index, partition_id, input_types, assigned, error, error_text_flag);
}

bool ZYD_UTIL::check_assignment_bitstream_settings(PGM_COMMON_XML_ZYD_ZYD* root, std::string& error, bool& error_text_flag)
{
    // Null names stand for the whole setup instead of the partitions of one flash device.
    return check_device_bitstream_settings(root, nullptr, error, error_text_flag);
}

// Refuses several SRAM object files only if each condition in turn holds: an active serial scheme,
// a device whose record has boot_info, and no FACTORY_IMAGE partition. The first condition that
// does not hold ends the check with a pass.
bool zyd_util_internal::check_device_bitstream_settings(PGM_COMMON_XML_ZYD_ZYD* root, const PARTITION_NAMES* names,
                                                        std::string& error, bool& error_text_flag)
{
    if (root == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    FIO_PATH first;
    // Comes first because it needs only the model, apart from the path handling; with no or one
    // such file, no image is opened.
    if (!several_sram_object_files(root, names, first))
        return true;
    const PGM_DEVICE* device = nullptr;
    std::string device_name;
    // The first file stands for all of them: its device alone decides the layout question below.
    // If it cannot be prechecked the check fails with that sentence and leaves error_text_flag
    // alone.
    if (!ZYD_UTIL::precheck_input_file(first, &device, device_name, error, true))
        return false;
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    // A setup whose configuration mode cannot be determined passes, just like one with a scheme
    // other than AS or AS_X4.
    if (!ZYD_FILE_ASSISTANT::get_config_mode(root, scheme) ||
        (scheme != PGMIO_CONFIG_SCHEME_AS && scheme != PGMIO_CONFIG_SCHEME_AS_X4))
        return true;
    if (device == nullptr || !has_remote_update_layout(*device))
        return true;
    // With names given, only these decide, so a FACTORY_IMAGE on another flash device does not
    // excuse this one. Without names, the whole setup is searched, among both the MBR partitions
    // and the ordinary ones.
    if (names != nullptr ? names->count("FACTORY_IMAGE") != 0
                         : ZYD_FILE_ASSISTANT::get_mbr_partition_element(root, "FACTORY_IMAGE") != nullptr ||
                               ZYD_FILE_ASSISTANT::get_partition_element(root, "FACTORY_IMAGE") != nullptr)
        return true;
    // Reached, for example, by two SRAM object files under AS_X4 on a device with boot_info and no
    // FACTORY_IMAGE. The flag is set along with the sentence, as check_bitstream does for its
    // failures.
    error = MULTIPLE_SOF_WITHOUT_REMOTE_UPDATE;
    error_text_flag = true;
    return false;
}
