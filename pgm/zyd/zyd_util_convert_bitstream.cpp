// Conversion of a bitstream: its programming images onto one page (with an HPS boot loader
// embedded into a copy first), partial-reconfiguration masks, and each image's compression,
// encryption, key, security-option, signing, remote-update and application-image settings.
#include "zyd_util.h"

#include <map>

#include <openssl/crypto.h>

#include "bitasm_mgr.h"
#include "pgm_chain_element.h"
#include "pgm_device.h"
#include "pgmio_ccf.h"
#include "pgmio_pr_interface.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"
#include "zyd_key_file_assistant.h"
#include "zyd_util_convert_internal.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;
using namespace zyd_util_convert;

namespace
{
using PATH_ATTRIBUTES = decltype(PGM_COMMON_XML_ZYD_PATH::attribute);

// Decides two things: the command-line options an image is added with, and whether a compressed
// scheme alone may switch compression on.
bool is_command_line_type(ZYD_FILE_TYPE type)
{
    return type == ZYD_JAM_FILE_TYPE || type == ZYD_JBC_FILE_TYPE || type == ZYD_SVF_FILE_TYPE;
}

// Images of these kinds are the ones that take a file index on the bitstream's page. Masks and
// passed-over files do not advance it.
bool is_programming_image(FIO_EXTENSION_TYPE kind)
{
    return kind == FIO_EXT_SOF || kind == FIO_EXT_POF || kind == FIO_EXT_RBF || kind == FIO_EXT_JIC;
}

// Key, key-programming, root-key, key-encryption, fuse and certificate files: nothing to add.
bool is_passed_over(FIO_EXTENSION_TYPE kind)
{
    return kind == FIO_EXT_CDF || kind == FIO_EXT_EKP || kind == FIO_EXT_VKY || kind == FIO_EXT_VEK ||
           kind == FIO_EXT_FUSE || kind == FIO_EXT_CCERT;
}

bool signing_on(PGM_COMMON_XML_ENUM signing)
{
    // Two settings switch signing on, so a test against ON alone would miss PEM.
    return signing == PGM_COMMON_XML_ENUM_ON || signing == PGM_COMMON_XML_ENUM_PEM;
}

// Where the page goes, from the partition's addresses as written (no MBR base).
struct PLACEMENT
{
    // The defaults describe automatic placement over the full 32-bit range, 00000000 to FFFFFFFF.
    PGMIO_PAGE_ADDRESS_MODE mode = PGMIO_PAGE_ADDRESS_MODE_AUTO;
    std::uint32_t start = 0;
    std::uint32_t end = 0xFFFFFFFF;
};

bool placement_of(const PGM_COMMON_XML_ZYD_PARTITION* partition, PLACEMENT& placement, std::string& error)
{
    // Reset first, so without a partition the caller gets the automatic placement whatever the
    // variable held before.
    placement = PLACEMENT();
    if (partition == nullptr)
        return true;
    // The base handed over is 0, which leaves the partition's addresses as they are written.
    REGION region;
    if (!region_of(partition->attribute.id, partition->attribute.s_addr, partition->attribute.e_addr, 0, region, error))
        return false;
    // An automatic region keeps the default range; its own start and end are not taken over.
    if (region.mode != PGMIO_PAGE_ADDRESS_MODE_AUTO)
        placement = {region.mode, region.start, region.end};
    return true;
}

// ---- programming images ----

// Embeds the path's HPS boot loader into "<base>_hps_auto.<ext>" beside the image; image then
// names that copy. The embedding's reason on failure.
bool embed_boot_loader(const PATH_ATTRIBUTES& a, FIO_PATH& image, std::string& error)
{
    // The copy gets its own name, so the user's image is not the file written to.
    const FIO_PATH output = ZYD_FILE_ASSISTANT::get_boot_loader_copy_path(image);
    const FIO_PATH boot_loader(a.hps_path);
    debug_line(BRISCA::fmt_sprintf("Add hps bootlooder %s to %s, then write to %s", boot_loader.fullpath(),
                                   image.fullpath(), output.fullpath()));
    // The result is a reason text, and an empty one means success.
    error = BITASM_MGR::embedded_bootloader_into_sof(image.fullpath(), output.fullpath(), boot_loader.fullpath());
    if (!error.empty())
        return false;
    // Renamed only after success, so a failed embedding leaves the caller with the original image
    // name.
    image = output;
    return true;
}

// The add-file options; a firmware source or certificate that is missing is passed over, its
// sentence left in skipped.
PGMIO_CCF_ADD_FILE_OPTIONS add_file_options(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, const PATH_ATTRIBUTES& a,
                                            ZYD_FILE_TYPE type, unsigned file_index, unsigned page, std::string& skipped)
{
    PGMIO_CCF_ADD_FILE_OPTIONS options;
    // Both options follow the output type and are equal for an image.
    options.cmd_ln_file = options.cmd_ln_chain = is_command_line_type(type);
    // The source goes both into the options used while adding the file and into the setup under
    // this file and page. A missing one fills neither, and the image is still added.
    if (!a.fw_source.empty() && ZYD_UTIL::check_file_exist(FIO_PATH(a.fw_source), skipped))
    {
        options.fw_source = FIO_PATH(a.fw_source);
        setup->set_fw_source(a.fw_source, file_index, 0, page);
    }
    if (!a.ccert_file.empty() && ZYD_UTIL::check_file_exist(FIO_PATH(a.ccert_file), skipped))
    {
        options.ccert_file = FIO_PATH(a.ccert_file);
        setup->set_ccert_file(a.ccert_file, file_index, 0, page);
    }
    // The flag belongs to the output file rather than to the path, so it is fetched from the
    // setup's raw-bitstream output element. For other output types it keeps its default.
    if (type == ZYD_RBF_FILE_TYPE)
        if (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* rbf = ZYD_FILE_ASSISTANT::get_output_file_element(root, ZYD_RBF_FILE_TYPE))
            options.rsu_boot = rbf->attribute.rsu_boot;
    return options;
}

// Names and places the page of a partition.
void place_page(PGMIO_CCF* setup, const PGM_COMMON_XML_ZYD_PARTITION& partition, const PLACEMENT& placement,
                unsigned page_number, unsigned page)
{
    // The two numbers differ: page is the index within the setup that the setters take, while
    // page_number is the number the page is given in the page table.
    setup->set_page_user_name(partition.attribute.id, page);
    setup->set_addr_scheme(page, placement.mode);
    setup->set_start_address(placement.start, page);
    setup->set_end_address(placement.end, page);
    setup->set_requested_extra_space(partition.attribute.extra_space, page);
    setup->set_page_table(page_number, page);
}

// One programming image of the bitstream, image file_index of the bitstream's page. On failure
// error holds the sentence to post, or nothing when the properties posted theirs.
bool convert_programming_image(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_PATH* path,
                               PGM_COMMON_XML_ZYD_PARTITION* partition, const PLACEMENT& placement,
                               unsigned page_number, ZYD_FILE_TYPE type, unsigned file_index, std::string& error)
{
    const PATH_ATTRIBUTES& a = path->attribute;
    // The first image of a bitstream opens a page and the following ones join it. In a setup of 2
    // pages, file_index 0 raises the count to 3 and gives page 2; file_index 1 leaves the count at
    // 3 and gives page 2 again.
    if (file_index == 0)
        setup->set_n_pages(setup->get_n_pages() + 1);
    const unsigned page = setup->get_n_pages() - 1;
    FIO_PATH image(path->value);
    // The embedding has to come before the image is added, because it changes the name of the file
    // that is added.
    if (!FIO_PATH(a.hps_path).fullpath().empty() && !embed_boot_loader(a, image, error))
        return false;
    PGMIO_CCF_ADD_FILE_OPTIONS options = add_file_options(root, setup, a, type, file_index, page, error);
    // The returned flag decides the outcome. The text built from it goes to the debug output
    // either way and doubles as the error sentence on failure.
    const bool added = setup->add_sof_file(&image, file_index, 0, page, &options);
    const std::string added_text = BRISCA::fmt_sprintf(added ? "Successfully add page %d sof/pof/jic file %s"
                                                             : "Fail to add page %d sof/pof/jic file %s",
                                                       page, image.fullpath());
    debug_line(added_text);
    if (!added)
    {
        error = added_text;
        return false;
    }
    if (!setup->set_page_number(page_number, page))
    {
        error = BRISCA::fmt_sprintf("Fail to set page number %u for page %u of file %s", page_number, page,
                                    image.fullpath());
        return false;
    }
    error.clear(); // the properties post their own sentence
    // Runs once the image is on its page, since the properties work on that page's device chain.
    // Clearing the error above also drops the sentence about a passed-over firmware source or
    // certificate, so it is not posted.
    if (!ZYD_UTIL::convert_zyd_to_ccf_bitstream_properties(root, setup, path, type, file_index, page))
        return false;
    // Without a partition the page gets its number but no name, address range or extra space from
    // here.
    if (partition != nullptr)
        place_page(setup, *partition, placement, page_number, page);
    return true;
}

// ---- partial-reconfiguration masks ----

bool require_file(const std::string& path, std::string& error)
{
    // An empty path counts as nothing to require and passes; a path that is given must exist.
    return path.empty() || ZYD_UTIL::check_file_exist(FIO_PATH(path), error);
}

// Signing now and signing later are separate flags. The callers set at most one of them in a
// single call.
PGM_SIGNING_TOOL_SETTINGS signing_tool(bool signing, bool sign_later, const std::string& pem_file)
{
    PGM_SIGNING_TOOL_SETTINGS settings;
    settings.signing = signing;
    settings.sign_later = sign_later;
    settings.pem_file = pem_file;
    return settings;
}

// A mask read whole gets the path's signing, key-encryption and finalising settings.
bool convert_mask_settings(PGMIO_CCF* setup, const PATH_ATTRIBUTES& a, unsigned file_index, std::string& error)
{
    // A setting other than OFF makes a given PEM file mandatory, while the signing flag itself is
    // raised just for ON and PEM.
    if (a.signing != PGM_COMMON_XML_ENUM_OFF)
    {
        if (!require_file(a.signing_pem_file, error))
            return false;
        // The last index is page 0, because a mask read whole is the setup's single page.
        setup->set_signing_tool(signing_tool(signing_on(a.signing), false, a.signing_pem_file), file_index, 0, 0);
    }
    // Comes after the signing step and addresses the same file and page, so with both attributes
    // set the sign-later settings are handed over last.
    if (a.sign_later)
        setup->set_signing_tool(signing_tool(false, true, ""), file_index, 0, 0);
    // The password is passed along only when there is a key-encryption file.
    if (!a.vek_file.empty())
    {
        if (!require_file(a.vek_file, error))
            return false;
        setup->set_vek_path(FIO_PATH(a.vek_file), file_index, 0, 0);
        setup->set_password_path(FIO_PATH(a.password), file_index, 0, 0);
    }
    if (a.finalize_encryption_later)
        setup->set_finalize_encryption_later(true, file_index, 0, 0);
    return true;
}

// A mask takes one of two routes. With a partition it is added to the flash image at the
// partition's placement; without one it is read whole into a one-page setup and then gets its
// settings.
bool convert_mask(PGMIO_CCF* setup, PGM_COMMON_XML_ZYD_PATH* path, PGM_COMMON_XML_ZYD_PARTITION* partition,
                  const PLACEMENT& placement, unsigned file_index, std::string& error)
{
    const PATH_ATTRIBUTES& a = path->attribute;
    FIO_PATH mask(path->value);
    if (partition != nullptr)
    {
        // The partition route ends here on success, so the path's compression, signing and
        // encryption attributes are not applied by this function.
        if (setup->add_pr_sof_file(&mask, 0xFFFFFFFF, placement.mode, placement.start, placement.end, partition->attribute.id))
            return true;
        error = BRISCA::fmt_sprintf("Fail to add pmsf file %s for flash partition", mask.fullpath());
        debug_line(error);
        return false;
    }
    // The count is set, not raised, which makes page 0 the page that the settings afterwards refer
    // to.
    setup->set_n_pages(1);
    // A named local, because the reader takes its address. When the attribute is empty a null
    // pointer is passed instead of an empty path.
    FIO_PATH smsf(a.smsf_file);
    if (!PGMIO_PR_INTERFACE::read_pmsf_file(setup, mask, a.compression, a.enhanced_compression, a.seu_recovery,
                                            a.smsf_file.empty() ? nullptr : &smsf, nullptr))
    {
        error = BRISCA::fmt_sprintf("Fail to read pmsf file %s for bitstream generation", mask.fullpath());
        debug_line(error);
        return false;
    }
    return convert_mask_settings(setup, a, file_index, error);
}

// ---- the properties of one image ----

struct PROPERTIES
{
    // The shared arguments of the property steps. It owns only the error text; the root, setup,
    // path attributes and chain element are borrowed and must outlive it. A failing step leaves
    // its sentence in error for the caller to post.
    PGM_COMMON_XML_ZYD_ZYD* root;
    PGMIO_CCF* setup;
    const PATH_ATTRIBUTES& a;
    ZYD_FILE_TYPE type;
    unsigned file_index;
    unsigned page;
    PGM_CHAIN_ELEMENT& element;
    std::string error;
};

// Returns false so that a step can record its sentence and leave in one statement.
bool fail(PROPERTIES& p, const std::string& sentence)
{
    p.error = sentence;
    return false;
}

// Compression, asked for or implied by a compressed internal scheme, and the PR settings.
void convert_compression(PROPERTIES& p)
{
    // The element's device information is read as a configuration scheme. The range test includes
    // both ends and depends on the compressed schemes lying next to each other in the enumeration.
    const std::uint32_t scheme = p.element.get_device_information();
    const bool compressed_scheme = scheme >= PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE && scheme <= PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES;
    // For a JAM, JBC or SVF output the scheme alone does not switch compression on; the attribute
    // has to ask for it.
    if (p.a.compression || (compressed_scheme && !is_command_line_type(p.type)))
        p.setup->set_compress_bitstream(p.file_index, 0, p.page);
    if (p.a.decompression_during_pr)
        p.setup->set_decompression_pr_bitstream(p.file_index, 0, p.page);
    if (p.a.decryption_during_pr)
        p.setup->set_decryption_pr_bitstream(p.file_index, 0, p.page);
}

// One key: its identifier, then its characters from the key file. A name the file does not
// give fails: an encrypted output without its key is no encrypted output.
bool convert_key(PROPERTIES& p, PGM_AES_KEY_TYPE type, const std::string& name, const std::string& key_file,
                 std::uint32_t key_bits)
{
    // No name means this key is not used, and that is no error.
    if (name.empty())
        return true;
    if (type == PGM_AES_KEY_TYPE_KEY1)
        p.setup->set_key1_id(name, p.file_index, 0, p.page);
    else
        p.setup->set_key2_id(name, p.file_index, 0, p.page);
    std::map<std::string, std::string> keys;
    std::string reason;
    // Without a key file the map stays empty, so a named key then fails in the lookup below with
    // the cannot-find sentence.
    if (!key_file.empty() && !ZYD_KEY_FILE_ASSISTANT::parse_key_file(key_file, key_bits, keys, reason))
        return fail(p, BRISCA::fmt_sprintf("Key file '%s' %s.", key_file, reason));
    // The key is copied out before the map is wiped, because the iterator points at the text about
    // to be cleared.
    const auto found = keys.find(name);
    std::string key = found == keys.end() ? std::string() : found->second;
    // Iterated by reference, so the stored characters themselves are overwritten; a copy would
    // leave them in memory. Keys read from the file but not asked for are cleared too. This
    // precedes the empty-key test, so a failed lookup also clears them.
    for (auto& entry : keys)
        OPENSSL_cleanse(&entry.second[0], entry.second.size());
    // A key that is listed with no characters is treated like one that is absent.
    if (key.empty())
        return fail(p, BRISCA::fmt_sprintf("Cannot find key '%s' in key file '%s'.", name, key_file));
    // Key positions count from 1: the character at index 0 goes to position 1. The cast to
    // unsigned char keeps bytes above 127 from turning negative.
    for (std::size_t i = 0; i < key.size(); ++i)
        p.element.set_key_char(type, static_cast<unsigned>(i + 1), static_cast<unsigned char>(key[i]));
    // The local copy is no longer needed once the element has its characters, and freeing a string
    // does not erase it. The test above ensures there is a first character to point to.
    OPENSSL_cleanse(&key[0], key.size());
    return true;
}

bool convert_key_file(PROPERTIES& p, const std::string& key_file, bool second)
{
    if (key_file.empty())
        return true;
    // An absent file is reported here, before convert_key tries to parse it.
    if (!ZYD_UTIL::check_file_exist(FIO_PATH(key_file), p.error))
        return false;
    FIO_PATH path(key_file);
    if (second)
        p.setup->set_keyf2_path(path, p.file_index, 0, p.page);
    else
        p.setup->set_keyf1_path(path, p.file_index, 0, p.page);
    return true;
}

// The security options in their order, each with the attribute it takes its level from.
constexpr PGM_COMMON_XML_ENUM PATH_ATTRIBUTES::*SECURITY_OPTIONS[PGM_VCRYPT_SECURITY_OPT_COUNT] = {
    &PATH_ATTRIBUTES::security_opt_no_pr,          &PATH_ATTRIBUTES::security_opt_no_jtag_key,
    &PATH_ATTRIBUTES::security_opt_no_jtag_ext,    &PATH_ATTRIBUTES::security_opt_epof_only,
    &PATH_ATTRIBUTES::security_opt_no_config,      &PATH_ATTRIBUTES::security_opt_no_jtag,
    &PATH_ATTRIBUTES::security_opt_no_hps_jtag,    &PATH_ATTRIBUTES::security_opt_no_otp_key,
    &PATH_ATTRIBUTES::security_opt_no_battery_key, &PATH_ATTRIBUTES::security_opt_lock_battery_key,
    &PATH_ATTRIBUTES::security_opt_secure,
};

// With encryption off, none of the key, lock and security-option attributes are looked at.
bool convert_encryption(PROPERTIES& p)
{
    if (!p.a.encryption)
        return true;
    const PGM_DEVICE* device = p.element.get_device();
    // The key length comes from the device; without a device it is 0. The same value goes into the
    // element and into the parsing of both key files.
    const std::uint32_t key_bits = device != nullptr ? device->get_key_length() : 0;
    p.element.encryption_marker = 1;
    p.element.key_length = key_bits;
    p.setup->set_volatile_encryption(p.a.non_volatile_key, p.file_index, 0, p.page);
    // Both the setup and the chain element are told about the key-programming file. The flag is
    // added with |= so that other option flags of the element survive.
    if (!p.a.ekp_file.empty())
    {
        FIO_PATH ekp(p.a.ekp_file);
        p.setup->set_gen_kpf(true, p.file_index, 0, p.page);
        p.setup->set_kpf_path(ekp, p.file_index, 0, p.page);
        p.element.option_flags |= PGM_CHAIN_ELEMENT::OPTION_KEY_PROGRAMMING_FILE;
        p.element.kpf_path = ekp;
    }
    // The one path serves as the file to generate and as the file to use.
    if (!p.a.vlk_file.empty())
    {
        FIO_PATH vlk(p.a.vlk_file);
        p.setup->set_gen_vcrypt_lockto(true, p.file_index, 0, p.page);
        p.setup->set_gen_vcrypt_lockto_path(vlk, p.file_index, 0, p.page);
        p.setup->set_use_vcrypt_lockto(true, vlk, p.file_index, 0, p.page);
    }
    // Both files are confirmed before either key is read, and the first failure stops the rest.
    // The security options below are then not set.
    if (!convert_key_file(p, p.a.key_file1, false) || !convert_key_file(p, p.a.key_file2, true) ||
        !convert_key(p, PGM_AES_KEY_TYPE_KEY1, p.a.key1, p.a.key_file1, key_bits) ||
        !convert_key(p, PGM_AES_KEY_TYPE_KEY2, p.a.key2, p.a.key_file2, key_bits))
        return false;
    // The option number indexes the attribute table and is also cast to the enumeration, so the
    // table's order must match that enumeration. A changed order would give an option another
    // one's level.
    for (std::uint32_t option = 0; option < PGM_VCRYPT_SECURITY_OPT_COUNT; ++option)
        p.setup->set_vcrypt_security_opt(PGM_VCRYPT_SECURITY_OPT_ENUM(option),
                                         ZYD_FILE_ASSISTANT::map_enum_to_security_level(p.a.*SECURITY_OPTIONS[option]),
                                         p.file_index, 0, p.page);
    return true;
}

// Each part is independent of the others: a key-encryption file or later finalising is applied
// even when signing is off.
bool convert_signing(PROPERTIES& p)
{
    if (p.a.signing != PGM_COMMON_XML_ENUM_OFF)
    {
        if (!require_file(p.a.signing_pem_file, p.error))
            return false;
        p.setup->set_signing_tool(signing_tool(true, false, p.a.signing_pem_file), p.file_index, 0, p.page);
        // The key file path is stored in the chain element, while the signing settings go to the
        // setup. It is set only when signing is not OFF.
        p.element.vky_file_path = FIO_PATH(p.a.vky_file);
    }
    if (p.a.sign_later)
        p.setup->set_signing_tool(signing_tool(false, true, ""), p.file_index, 0, p.page);
    // The password that belongs to this file is not set here; the caller sets it whether or not
    // this step succeeds.
    if (!p.a.vek_file.empty())
    {
        if (!require_file(p.a.vek_file, p.error))
            return false;
        p.setup->set_vek_path(FIO_PATH(p.a.vek_file), p.file_index, 0, p.page);
    }
    if (p.a.finalize_encryption_later)
        p.setup->set_finalize_encryption_later(true, p.file_index, 0, p.page);
    return true;
}

// A raw programming data output of a remote update from a raw bitstream needs its boot info.
bool convert_remote_update(PROPERTIES& p)
{
    const std::vector<FIO_PATH> inputs = ZYD_FILE_ASSISTANT::get_input_file_path(p.root);
    // Judged by the setup's first input path, which need not be the path whose properties are
    // being converted.
    const bool from_raw_bitstream = !inputs.empty() && extension_kind(inputs.front()) == FIO_EXT_RBF;
    // All three conditions must hold. An upgrade built from another kind of image, for example,
    // passes without boot info.
    if (!p.a.rsu_upgrade || p.type != ZYD_RPD_FILE_TYPE || !from_raw_bitstream)
        return true;
    if (p.a.rsu_boot_info.empty())
        return fail(p, "Missing RSU boot info");
    // Existence comes first, so the content check is not run on an absent file. The setup receives
    // the path only after both have passed.
    if (!ZYD_UTIL::check_file_exist(FIO_PATH(p.a.rsu_boot_info), p.error) ||
        !ZYD_UTIL::check_boot_info(p.a.rsu_boot_info, p.error))
        return false;
    p.setup->boot_info_path = FIO_PATH(p.a.rsu_boot_info);
    return true;
}

// Both images are optional, and each path is stored only after its file was found.
bool convert_application_images(PROPERTIES& p)
{
    if (!p.a.app_image.empty())
    {
        if (!ZYD_UTIL::check_file_exist(FIO_PATH(p.a.app_image), p.error))
            return false;
        p.setup->app_image_path = FIO_PATH(p.a.app_image);
    }
    if (!p.a.app_image_hps_path.empty())
    {
        if (!ZYD_UTIL::check_file_exist(FIO_PATH(p.a.app_image_hps_path), p.error))
            return false;
        p.setup->app_image_hps_path = FIO_PATH(p.a.app_image_hps_path);
    }
    return true;
}

// The chain's first element; the chain holds exactly one (at least one in family 16).
PGM_CHAIN_ELEMENT* first_chain_element(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup, unsigned page)
{
    const std::vector<PGM_CHAIN_ELEMENT*>& chain = setup->get_device_chain(0, page);
    const bool several_allowed = ZYD_UTIL::get_family(root) == DEV_FAMILY_SELVANE10LP;
    // Emptiness is tested before front() is called, and a null first element is refused too, so
    // the caller may dereference a non-null result.
    if (chain.empty() || (chain.size() != 1 && !several_allowed) || chain.front() == nullptr)
    {
        internal_error(several_allowed ? "chain.size() > 0" : "chain.size() == 1", __LINE__);
        return nullptr;
    }
    return chain.front();
}
} // namespace

// Converts the paths of one bitstream in their listed order and stops at the first failure. What
// earlier paths put into the setup is not taken back.
bool ZYD_UTIL::convert_zyd_to_ccf_bitstreams(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                             PGM_COMMON_XML_ZYD_BITSTREAM_ID* bitstream_id,
                                             PGM_COMMON_XML_ZYD_PARTITION* partition, unsigned page_number,
                                             ZYD_FILE_TYPE type)
{
    if (root == nullptr || setup == nullptr || bitstream_id == nullptr)
    {
        internal_error(root == nullptr ? "object" : setup == nullptr ? "ccf" : "bitstream_id", __LINE__);
        return false;
    }
    if (root->bitstreams.empty())
        return post_error(BRISCA::fmt_sprintf("Missing settings for bitstream ID %s.", bitstream_id->value));
    PGM_COMMON_XML_ZYD_BITSTREAM* bitstream = ZYD_FILE_ASSISTANT::get_bitstream_element(root, bitstream_id->value);
    if (bitstream == nullptr)
        return true;
    std::string error;
    PLACEMENT placement;
    // Worked out once for the whole bitstream and before the setup is changed, so an unreadable
    // partition address leaves the setup as it was.
    if (!placement_of(partition, placement, error))
        return post_error(error);
    setup->set_width(1);
    // Counts programming images, not paths. For a list of key file, image, key file, image the two
    // images get 0 and 1, and the first of them opens the page.
    unsigned file_index = 0;
    for (PGM_COMMON_XML_ZYD_PATH* path : bitstream->path)
    {
        const FIO_EXTENSION_TYPE kind = extension_kind(FIO_PATH(path->value));
        bool converted = true;
        // Cleared for each path, so a sentence left by one path cannot be posted for the next.
        error.clear();
        // The kind of the file, taken from its extension, picks the route. The index is advanced
        // after its old value is passed; a mask is given the current index without advancing it.
        if (is_programming_image(kind))
            converted = convert_programming_image(root, setup, path, partition, placement, page_number, type,
                                                  file_index++, error);
        else if (kind == FIO_EXT_PMSF)
            converted = convert_mask(setup, path, partition, placement, file_index, error);
        else if (!is_passed_over(kind))
        {
            error = BRISCA::fmt_sprintf("Unrecognized bitstream file extension of %s.", path->value);
            converted = false;
        }
        // The text may be empty here, because a failure in the image properties has already been
        // posted by that function.
        if (!converted)
            return post_if_any(error);
    }
    return true;
}

bool ZYD_UTIL::convert_zyd_to_ccf_bitstream_properties(PGM_COMMON_XML_ZYD_ZYD* root, PGMIO_CCF* setup,
                                                       PGM_COMMON_XML_ZYD_PATH* path, ZYD_FILE_TYPE type,
                                                       unsigned file_index, unsigned page)
{
    if (root == nullptr || path == nullptr || setup == nullptr)
    {
        internal_error(root == nullptr ? "object" : path == nullptr ? "path_element" : "ccf", __LINE__);
        return false;
    }
    // The steps write into this element, so it must be found before any of them starts.
    PGM_CHAIN_ELEMENT* element = first_chain_element(root, setup, page);
    if (element == nullptr)
        return false;
    // Initialised by position, so the order must match the members of PROPERTIES. The error starts
    // empty.
    PROPERTIES p{root, setup, path->attribute, type, file_index, page, *element, {}};
    const PATH_ATTRIBUTES& a = path->attribute;
    // The steps in their order: a failing check skips to the steps that always run (remote-update
    // flag, password path, the debug line, the application-image flags and the result).
    convert_compression(p);
    // Signing is not attempted once encryption has failed, so the sentence kept in p.error belongs
    // to the first failing step.
    bool ok = convert_encryption(p) && convert_signing(p);
    setup->get_file_options()->rsu_upgrade = a.rsu_upgrade;
    // Placing ok first skips this step after an earlier failure, so its sentence cannot replace
    // the one already recorded.
    ok = ok && convert_remote_update(p);
    setup->set_password_path(FIO_PATH(a.password), file_index, 0, page);
    debug_line(BRISCA::fmt_sprintf("Sarvik workaround: app_image=%s, app_image_hps_path=%s, app_image_only=%d",
                                   a.app_image, a.app_image_hps_path, a.app_image_only ? 1 : 0));
    ok = ok && convert_application_images(p);
    setup->app_image_only = a.app_image_only;
    setup->rsu_version = a.rsu_version;
    setup->firmware_only = a.firmware_only;
    // On success nothing is posted; otherwise the sentence recorded by the failing step is handed
    // on.
    return ok || post_if_any(p.error);
}
