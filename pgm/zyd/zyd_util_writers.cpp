// Dedicated output writers: the passes of the compact certificate, the reference integrity
// manifest, the provisioning image and the attestation chain, the kinds of compact certificates,
// and the SRAM object file with embedded boot information.
#include <algorithm>
#include <cctype>
#include <cstdint>

#include "bitasm_mgr.h"
#include "dstr_user_string.h"
#include "gen_util.h"
#include "pgm_common.h"
#include "pgm_common_ini.h"
#include "pgm_python_mgr.h"
#include "pgmio_attest_root_bin_writer.h"
#include "pgmio_compact_cert_writer.h"
#include "pgmio_provision_bitstream_builder.h"
#include "zyd_db.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
// The compact-certificate kinds: type and subtype; three subtypes only with hidden setting 13.
struct CCERT_KIND
{
    // The lookup key. No two rows share a kind, so the order of the rows does not matter to
    // find_kind.
    PGM_COMMON_XML_ENUM kind;
    // Type and subtype are both at least 1 in every row, which leaves 0 free to mean "no such
    // kind" in the two getters below.
    std::uint32_t type;
    std::uint32_t subtype;
    // When true, get_compact_cert_subtype gives 0 unless the hidden setting is on, and
    // write_compact_cert then refuses the kind.
    bool needs_setting_13;
};

// Different kinds may share a pair: SVN_COUNTER_0 and SVN_COUNTER_A both map to type 5, subtype
// 17. A kind therefore cannot be recovered from its numbers.
constexpr CCERT_KIND CCERT_KINDS[] = {
    {PGM_COMMON_XML_ENUM_PTS_COUNTER, 5, 16, false},
    {PGM_COMMON_XML_ENUM_IID_PUF_WRAPPED_AES_KEY, 2, 4, false},
    {PGM_COMMON_XML_ENUM_UDS_IID_PUF_WRAPPED_AES_KEY, 2, 5, false},
    {PGM_COMMON_XML_ENUM_BBRAM_AES_KEY, 2, 6, true},
    {PGM_COMMON_XML_ENUM_BBRAM_WRAPPED_AES_KEY, 2, 7, false},
    {PGM_COMMON_XML_ENUM_BBRAM_IID_PUF_WRAPPED_AES_KEY, 2, 8, false},
    {PGM_COMMON_XML_ENUM_BBRAM_UDS_IID_PUF_WRAPPED_AES_KEY, 2, 9, false},
    {PGM_COMMON_XML_ENUM_EFUSE_WRAPPED_AES_KEY, 2, 10, false},
    {PGM_COMMON_XML_ENUM_EFUSE_IID_PUF_WRAPPED_AES_KEY, 2, 11, true},
    {PGM_COMMON_XML_ENUM_EFUSE_UDS_IID_PUF_WRAPPED_AES_KEY, 2, 12, true},
    {PGM_COMMON_XML_ENUM_CANCEL_KEY_HASH, 5, 13, false},
    {PGM_COMMON_XML_ENUM_CANCEL_NORVEX_KEY, 5, 14, false},
    {PGM_COMMON_XML_ENUM_CANCEL_OWNER_KEY, 5, 15, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_0, 5, 17, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_1, 5, 18, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_2, 5, 19, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_3, 5, 20, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_A, 5, 17, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_B, 5, 18, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_C, 5, 19, false},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_D, 5, 20, false},
    {PGM_COMMON_XML_ENUM_PR_PUBKEY_PROG_AUTH, 7, 24, false},
    {PGM_COMMON_XML_ENUM_EXT_AUTH, 6, 30, false},
    {PGM_COMMON_XML_ENUM_DEVICE_PERMIT_KILL, 8, 25, false},
    {PGM_COMMON_XML_ENUM_OWNER_ROOT_KEY_PROV, 9, 26, false},
    {PGM_COMMON_XML_ENUM_CANCEL_OLD_SERVICE_ROOT_KEY, 11, 32, false},
    {PGM_COMMON_XML_ENUM_PROV_SERVICE_ROOT_KEY, 12, 33, false},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(CCERT_KINDS) == 27, "the compact-certificate kinds");

// The deprecated counter fuses and their replacements.
constexpr std::pair<PGM_COMMON_XML_ENUM, PGM_COMMON_XML_ENUM> COUNTER_REPLACEMENTS[] = {
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_0, PGM_COMMON_XML_ENUM_SVN_COUNTER_A},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_1, PGM_COMMON_XML_ENUM_SVN_COUNTER_B},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_2, PGM_COMMON_XML_ENUM_SVN_COUNTER_C},
    {PGM_COMMON_XML_ENUM_SVN_COUNTER_3, PGM_COMMON_XML_ENUM_SVN_COUNTER_D},
};

// Upper bounds of the range check in write_compact_cert. The largest type in the table is 12 and
// the largest subtype is 33, so a new row with subtype 34 would be refused until the subtype bound
// is raised.
constexpr std::uint32_t MAX_CCERT_TYPE = 0x42444350;
constexpr std::uint32_t MAX_CCERT_SUBTYPE = 33;
constexpr std::uint32_t HIDDEN_SETTING_13 = 13;

// Linear search. The result points into the constant table, so it stays valid for the whole run
// and must not be freed; null means the kind has no row.
const CCERT_KIND* find_kind(PGM_COMMON_XML_ENUM kind)
{
    for (const CCERT_KIND& row : CCERT_KINDS)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The bound check keeps a value outside the enumeration from indexing past the name table; such a
// value gives an empty text. The pointer belongs to the table's string, not to the caller.
const char* enum_name(PGM_COMMON_XML_ENUM value)
{
    return value < PGM_COMMON_XML_ENUM_COUNT ? PGM_COMMON_XML_ENUM_STRING[value].c_str() : "";
}

std::string full_path_of(const std::string& text)
{
    return FIO_PATH(text).fullpath();
}

// The family's display name without white space, in upper case.
std::string manifest_family_name(DEV_FAMILY_ENUM family)
{
    std::string name = dstr_get_user_string(family);
    // The lambda takes unsigned char because std::isspace is undefined for negative values, which
    // a plain char above 127 can have. A name such as "Ab c 10" leaves here as "Abc10" and is put
    // in upper case next.
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               name.end());
    stl_toupper(name);
    return name;
}

// Gathers the writer's input from one options element. An unknown kind is not refused here: it
// leaves type and subtype at 0 for the caller to check.
PGM_COMPACT_CERT::INFO compact_cert_info(const PGM_COMMON_XML_ZYD_CCERT_OPTIONS& options)
{
    const auto& a = options.attribute;
    PGM_COMPACT_CERT::INFO info;
    info.type = ZYD_UTIL::get_compact_cert_type(a.ccert_type);
    info.subtype = ZYD_UTIL::get_compact_cert_subtype(a.ccert_type);
    info.signing_pem_file = a.signing_pem_file;
    info.signing_vky_file = a.signing_vky_file;
    info.vek_file = a.vek_file;
    info.password = a.password;
    info.counter_value = a.counter_value;
    info.iv = a.iv;
    info.cancel_key = a.cancel_key;
    info.owner_vky_file = a.owner_vky_file;
    info.id = a.id;
    info.pr_slot = a.pr_slot;
    info.measurement_idx = a.measurement_idx;
    info.auth_obj = a.auth_obj;
    info.entropy = a.entropy;
    info.non_volatile = a.non_volatile;
    info.sdos_test_mode = a.sdos_test_mode;
    return info;
}

// Cuts a text that holds several paths at its semicolons, so "a.x;b.x" gives two entries.
std::vector<std::string> split_list(const std::string& text)
{
    return PGM_COMMON::split_string(text, ";", true, false, 0xFFFFFFFF, {}, "", true);
}

// A certificate of the chain must be DER (.der) or CER (.cer).
bool is_certificate_path(const std::string& path)
{
    // Only the extension is looked at; the file is not opened here.
    const FIO_EXTENSION_TYPE kind = extension_kind(FIO_PATH(path));
    return kind == FIO_EXTENSION_TYPE(118) || kind == FIO_EXTENSION_TYPE(119);
}
} // namespace

// The hidden setting is not consulted here: with it off, BBRAM_AES_KEY still gives type 2 while
// its subtype is 0. A caller must check both numbers to know that a kind is usable.
std::uint32_t ZYD_UTIL::get_compact_cert_type(PGM_COMMON_XML_ENUM kind)
{
    const CCERT_KIND* row = find_kind(kind);
    return row != nullptr ? row->type : 0;
}

std::uint32_t ZYD_UTIL::get_compact_cert_subtype(PGM_COMMON_XML_ENUM kind)
{
    const CCERT_KIND* row = find_kind(kind);
    if (row == nullptr)
        return 0;
    // The setting is read only for the rows that need it, and on each call.
    if (row->needs_setting_13 &&
        !PGM_COMMON_INI::get_encrypted_boolean(PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM(HIDDEN_SETTING_13), false, false))
        return 0;
    return row->subtype;
}

// The constant false lets a caller report and fail in one return statement, or assign the result
// to a flag, as write_attestation_chain does.
bool zyd_util_internal::post_settings_error(const std::string& sentence)
{
    post_message(MSG_ZYD::E::SETTINGS_CHECK_ERROR(sentence));
    return false;
}

bool zyd_util_internal::write_compact_cert(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const FIO_PATH& path)
{
    if (output_file->ccert_options.empty())
        return post_settings_error("Missing ccert type");
    // Only the first options element counts; further ones are ignored.
    const PGM_COMMON_XML_ZYD_CCERT_OPTIONS& options = *output_file->ccert_options.front();
    const PGM_COMPACT_CERT::INFO info = compact_cert_info(options);
    // The lower bounds do the main work: an unknown kind arrives as 0 and 0, and a kind held back
    // by the hidden setting as, for example, type 2 and subtype 0. Both end here, before the
    // writer is called.
    if (info.type < 1 || info.type > MAX_CCERT_TYPE || info.subtype < 1 || info.subtype > MAX_CCERT_SUBTYPE)
        return post_settings_error("Invalid ccert type");
    // A deprecated counter only draws a warning and the certificate is still written.
    // SVN_COUNTER_1 gives 5 and 18, the same numbers as its replacement SVN_COUNTER_B.
    for (const auto& [deprecated, replacement] : COUNTER_REPLACEMENTS)
        if (options.attribute.ccert_type == deprecated)
            post_message(MSG_ZYD::W::UNSUPPORTED_COUNTER_FUSE(enum_name(deprecated), enum_name(replacement)));
    if (PGMIO_COMPACT_CERT_WRITER::create_compact_cert(path.fullpath(), &info, nullptr))
        return true;
    return post_cannot_generate(path);
}

bool zyd_util_internal::write_manifest(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                                       const FIO_PATH& path, bool running_result)
{
    const DEV_FAMILY_ENUM family = ZYD_UTIL::get_family(root);
    if (family == DEV_FAMILY_GENERIC || !ZYD_DB::supports_supported_family(ZYD_RIM_FILE_TYPE, family))
    {
        post_message(MSG_ZYD::E::RIM_UNSUPPORTED_DEVICE(dstr_get_user_string(family)));
        return false;
    }
    // Tested after the family, so an unsupported family is reported even when running_result is
    // already false. This return posts no message of its own.
    if (!running_result)
        return false;
    const std::vector<FIO_PATH> inputs = ZYD_FILE_ASSISTANT::get_input_file_path(root);
    if (inputs.empty())
        return post_settings_error("Missing input file for the output file " + path.fullpath() + ".");
    // The generator takes all inputs as one text of full paths with semicolons between them: two
    // inputs become "first;second", one input stays as it is.
    std::string joined;
    for (const FIO_PATH& input : inputs)
        joined += (joined.empty() ? "" : ";") + input.fullpath();
    if (PGM_PYTHON_MGR::generate_rim(joined, manifest_family_name(family), output_file->attribute.allow_device_state,
                                     path.fullpath()))
        return true;
    return post_cannot_generate(path);
}

bool zyd_util_internal::write_provision_image(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, const FIO_PATH& path)
{
    if (output_file->provision_options.empty())
        return post_settings_error("Missing provisioning options for the output file " + path.fullpath() + ".");
    const auto& options = output_file->provision_options.front()->attribute;
    PGMIO_PROVISION_BITSTREAM_BUILDER& builder = PGMIO_PROVISION_BITSTREAM_BUILDER::builder();
    // The builder is reached through a static accessor, so it is reset before use to keep settings
    // of an earlier image out of this one.
    builder.reset();
    // From here added carries the first failure forward: each later add is skipped once it is
    // false, so the error text read below belongs to the step that failed. Empty options are
    // skipped without counting as a failure.
    bool added = builder.set_device(output_file->attribute.device);
    if (added && !options.vky_file.empty())
        added = builder.add_vky_files(split_list(options.vky_file));
    if (added && !options.fuse_file.empty())
        added = builder.add_fuse_file(options.fuse_file);
    if (added && !options.ccert_file.empty())
        added = builder.add_ccert_files(split_list(options.ccert_file));
    builder.service_root_key = options.service_root_key;
    builder.non_volatile_key = options.non_volatile_key;
    builder.sdos_test_mode = options.sdos_test_mode;
    builder.entropy = options.entropy;
    builder.efuse_write_disable = options.efuse_write_disable;
    // An empty option leaves the builder's own value in place instead of overwriting it with an
    // empty one.
    if (!options.fw_source.empty())
        builder.fw_source = options.fw_source;
    // The builder takes no password file: options.password is not passed.
    if (!added)
    {
        // Two messages go out: first the builder's reason, then the general one that the file
        // cannot be generated.
        post_message(MSG_ZYD::E::GENERIC_ERROR(path.fullpath(), builder.get_error()));
        return post_cannot_generate(path);
    }
    if (builder.write_bitstream(path.fullpath()))
        return true;
    return post_cannot_generate(path);
}

bool zyd_util_internal::write_attestation_chain(PGM_COMMON_XML_ZYD_ZYD* root, const FIO_PATH& path)
{
    const std::vector<PGM_COMMON_XML_ZYD_CERT*> certs = ZYD_FILE_ASSISTANT::get_cert_elements(root);
    // The first element is taken as the root certificate and the rest as intermediates, so their
    // order in the setup matters.
    if (certs.size() < 2)
        return post_settings_error("Insufficient cert files input. At least a root cert and an inter cert is required.");
    PGMIO_ATTEST_ROOT_BIN_WRITER* writer = PGMIO_ATTEST_ROOT_BIN_WRITER::writer();
    writer->reset();
    // Every certificate is checked before any is handed over, so a refused chain writes nothing.
    bool all_certificates = true;
    // The loop does not stop at the first misfit, so every certificate with a wrong extension gets
    // its own message in one run.
    for (const PGM_COMMON_XML_ZYD_CERT* cert : certs)
        if (!is_certificate_path(cert->value))
            all_certificates = post_settings_error("Invalid input file " + full_path_of(cert->value));
    if (!all_certificates)
        return false;
    for (std::size_t i = 0; i < certs.size(); ++i)
    {
        const std::string& in_path = certs[i]->value;
        // Extension type 119 is CER. After the check above, anything else here is DER, so one flag
        // tells the two apart.
        const bool is_cer = extension_kind(FIO_PATH(in_path)) == FIO_EXTENSION_TYPE(119);
        const bool taken = i == 0 ? writer->add_root_cert(in_path, is_cer) : writer->add_inter_cert(in_path, is_cer);
        if (!taken)
            return post_settings_error("Invalid input file " + full_path_of(in_path));
    }
    if (writer->create_file(path.text(), 0))
        return true;
    return post_cannot_generate(path);
}

// Success and failure come back as a text: an empty reason means the embedding worked, any other
// is posted as the error.
bool zyd_util_internal::embed_boot_info(PGM_COMMON_XML_ZYD_ZYD* root, const FIO_PATH& path)
{
    const std::vector<PGM_COMMON_XML_ZYD_PATH*> inputs = ZYD_FILE_ASSISTANT::get_path_elements(root);
    if (inputs.size() != 1)
        return post_settings_error("The output file " + path.fullpath() + " needs exactly one input file.");
    const std::string& boot_loader = inputs.front()->attribute.hps_path;
    // Without a boot loader there is nothing to embed, which counts as a failure and not as a
    // plain copy of the input.
    if (boot_loader.empty())
    {
        post_message(MSG_ZYD::E::GENERIC_ERROR(path.fullpath(), "No supported option is specified, thus, no change on input file"));
        return false;
    }
    const std::string reason = BITASM_MGR::embedded_bootloader_into_sof(inputs.front()->value, path.text(), boot_loader);
    if (reason.empty())
        return true;
    post_message(MSG_ZYD::E::GENERIC_ERROR(path.fullpath(), reason));
    return false;
}

bool ZYD_UTIL::embed_hps_boot_info(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (root == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    // Needs an output file of the SRAM object type in the setup; its path for pass 0 is the one
    // written.
    auto* output_file = ZYD_FILE_ASSISTANT::get_output_file_element(root, ZYD_SOF_FILE_TYPE);
    if (output_file == nullptr)
        return post_settings_error("Missing output file setting. Please select the output file type in Output Files tab.");
    return embed_boot_info(root, ZYD_FILE_ASSISTANT::get_output_file_path(output_file, 0));
}
