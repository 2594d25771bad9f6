// The generation driver: every output file of a setup, each in its passes, through the dedicated
// writers or a conversion setup and the writer library, with the chain files' device chains.
#include <memory>
#include <vector>

#include "fio_file_system.h"
#include "pgm_chain_element.h"
#include "pgm_device.h"
#include "pgmio_ccf.h"
#include "pgmio_cdf.h"
#include "pgmio_cmd_ln_interface.h"
#include "pgmio_f2p.h"
#include "pgmio_output_file.h"
#include "pgmio_pr_interface.h"
#include "pgmio_svf.h"
#include "zyd_db.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
// Drives generation from a setup to its files. generate checks the files of the run, then takes
// the output files in order and stops at the first failure, while generate_output_file runs all
// passes of one output file and joins their results. A pass goes to a dedicated writer chosen by
// type, or to convert_and_write, which turns the setup into a PGMIO_CCF, applies the cvp and hps
// steps, writes, and puts the files in place. Chain files also need a device chain, whose source
// depends on the kind of the first input.
constexpr FIO_EXTENSION_TYPE EXT_CDF = FIO_EXTENSION_TYPE(84);
constexpr FIO_EXTENSION_TYPE EXT_EKP = FIO_EXTENSION_TYPE(114);
constexpr FIO_EXTENSION_TYPE EXT_VKY = FIO_EXTENSION_TYPE(249);
constexpr FIO_EXTENSION_TYPE EXT_VEK = FIO_EXTENSION_TYPE(250);
constexpr FIO_EXTENSION_TYPE EXT_FUSE = FIO_EXTENSION_TYPE(251);
constexpr FIO_EXTENSION_TYPE EXT_CCERT = FIO_EXTENSION_TYPE(257);
constexpr std::uint32_t HELPER_TYPE_KEYS = 2;

// These types go to process_pr_commands, and convert_and_write skips the cvp and hps steps for
// them.
bool is_partial_reconfiguration(ZYD_FILE_TYPE type)
{
    return type == ZYD_PMSF_FILE_TYPE || type == ZYD_MSF_FILE_TYPE || type == ZYD_MERGED_PMSF_FILE_TYPE ||
           type == ZYD_PRRBF_FILE_TYPE;
}

} // namespace

// Defined outside the unnamed namespace because it belongs to zyd_util_internal. write_converted
// sends the types listed here through convert_sram_files; a type left out falls to the later
// branches and is reported as unrecognized if none of them takes it.
bool zyd_util_internal::is_programming_file(ZYD_FILE_TYPE type)
{
    switch (type)
    {
    case ZYD_RBF_FILE_TYPE:
    case ZYD_HEX_FILE_TYPE:
    case ZYD_TTF_FILE_TYPE:
    case ZYD_JIC_FILE_TYPE:
    case ZYD_POF_FILE_TYPE:
    case ZYD_RPD_FILE_TYPE:
    case ZYD_PERIPH_RBF_FILE_TYPE:
    case ZYD_PERIPH_JIC_FILE_TYPE:
    case ZYD_PERIPH_POF_FILE_TYPE:
    case ZYD_PERIPH_RPD_FILE_TYPE:
    case ZYD_HELPER_RBF_FILE_TYPE:
    case ZYD_HELPER_RBF_CMD_FILE_TYPE:
        return true;
    default:
        return false;
    }
}

namespace
{
// Of these, SVF has a writer of its own in write_chain_file, while JAM and JBC share the
// command-line interface's writer.
bool is_chain_file(ZYD_FILE_TYPE type)
{
    return type == ZYD_JAM_FILE_TYPE || type == ZYD_JBC_FILE_TYPE || type == ZYD_SVF_FILE_TYPE;
}

// Frees the setup that convert_zyd_to_ccf hands back as a raw pointer, so that each early return
// of a pass releases it.
struct SETUP_DELETER
{
    void operator()(PGMIO_CCF* setup) const { delete setup; }
};
using SETUP = std::unique_ptr<PGMIO_CCF, SETUP_DELETER>;

// The chain of a chain file, with the elements the pass made itself (released with it).
struct CHAIN
{
    // The list the writers are given. Its pointers may belong to owned or, for a chain taken from
    // the setup, to neither list here, so nothing may be deleted through it.
    std::vector<PGM_CHAIN_ELEMENT*> elements;
    std::vector<std::unique_ptr<PGM_CHAIN_ELEMENT>> owned;

    // Takes over the element and adds it only when create_chain_element succeeds. On failure the
    // element is destroyed with the parameter and the chain stays as it was.
    bool add_usable(std::unique_ptr<PGM_CHAIN_ELEMENT> element)
    {
        if (!PGM_CHAIN_ELEMENT::create_chain_element(element.get(), true, nullptr, true, PGMIO_CONFIG_SCHEME(0), false,
                                                     false, false))
            return false;
        element->selected = true;
        // The raw pointer has to be taken first, since the move on the next line leaves element
        // empty.
        elements.push_back(element.get());
        owned.push_back(std::move(element));
        return true;
    }
};

// The chain of a key or certificate input that a helper device programs.
bool helper_device_chain(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file,
                         const std::vector<FIO_PATH>& inputs, FIO_EXTENSION_TYPE kind, CHAIN& chain)
{
    // inputs must not be empty, which write_chain_file has checked. Device, path element and
    // helper image are looked up in turn, and a missing one is reported with its own sentence
    // before the chain is touched.
    const std::string& name = output_file->attribute.device;
    if (name.empty())
        return post_settings_error("Missing helper device for the output file " + output_file->attribute.name + ".");
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(name, nullptr);
    if (device == nullptr)
        return post_settings_error("Unknown helper device '" + name + "'.");
    // The input's path element: the first of any bitstream whose text is the input's.
    const PGM_COMMON_XML_ZYD_PATH* path_element = nullptr;
    // Needed for the password, which is an attribute of the path element and not part of the input
    // path. The null test keeps the first match, so a later element with the same text does not
    // change the password.
    for (const PGM_COMMON_XML_ZYD_PATH* path : ZYD_FILE_ASSISTANT::get_path_elements(root))
        if (path_element == nullptr && path->value == inputs.front().text())
            path_element = path;
    if (path_element == nullptr)
        return post_settings_error("Missing input file " + inputs.front().fullpath() + ".");
    auto element = std::make_unique<PGM_CHAIN_ELEMENT>(device);
    FIO_PATH helper;
    PGM_CHAIN_ELEMENT::get_helper_filename(element->get_device(), helper, false, nullptr, HELPER_TYPE_KEYS);
    if (helper.fullpath().empty() || !FIO_FILE_SYSTEM::exists(helper))
        return post_settings_error("Missing helper image " + helper.fullpath() + " of device '" + name + "'.");
    element->setup_helper_image(helper);
    element->key_file_path[0] = inputs.front();
    element->password_file_path = FIO_PATH(path_element->attribute.password);
    // Slot 0 is filled above, so counting starts at 1 and ends at the smallest of the three
    // limits. With four inputs, a device limit of three and a larger MAX_KEY_FILES, slots 1 and 2
    // are filled. For other kinds, or without VAB support, only the first input is used.
    if (element->is_support_vab() && kind == EXT_VKY)
        for (std::size_t i = 1; i < inputs.size() && i < device->get_max_supported_vky_files() &&
                                i < PGM_CHAIN_ELEMENT::MAX_KEY_FILES;
             ++i)
            element->key_file_path[i] = inputs[i];
    return chain.add_usable(std::move(element));
}

// Chain files: the device chain from the input's kind, then the STAPL or SVF writer.
bool write_chain_file(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type,
                      PGMIO_CCF& setup)
{
    const FIO_PATH output = setup.get_output_file();
    const std::vector<FIO_PATH> inputs = ZYD_FILE_ASSISTANT::get_input_file_path(root);
    if (inputs.empty())
        return post_settings_error("Missing input file for the output file " + output.fullpath() + ".");
    // The kind of the first input alone decides which route builds the chain.
    const FIO_EXTENSION_TYPE kind = extension_kind(inputs.front());
    CHAIN chain;
    bool built = true;
    if (kind == EXT_CDF)
    {
        std::uint32_t mode = 0;
        unsigned count = 0;
        std::vector<PGM_CHAIN_ELEMENT*> read;
        built = PGMIO_CDF::read(inputs.front().text(), mode, read, count, nullptr, false);
        // Ownership is taken before built is tested, so elements left by a failed read are
        // released too.
        for (PGM_CHAIN_ELEMENT* element : read)
        {
            chain.elements.push_back(element);
            chain.owned.emplace_back(element);
        }
    }
    else if (kind == EXT_EKP)
    {
        // Made without a device: all it is given here is the programming file.
        auto element = std::make_unique<PGM_CHAIN_ELEMENT>(nullptr);
        element->programming_file = inputs.front().text();
        built = chain.add_usable(std::move(element));
    }
    else if (kind == EXT_VKY || kind == EXT_VEK || kind == EXT_FUSE || kind == EXT_CCERT)
        built = helper_device_chain(root, output_file, inputs, kind, chain);
    else
    {
        // These elements are not put into owned, so this method does not free them.
        chain.elements = setup.get_device_chain(0, 0);
        // Puts the SVF operation and blank check on the first element only, before the writer
        // below runs on the chain.
        if (type == ZYD_SVF_FILE_TYPE && !chain.elements.empty())
            chain.elements.front()->operation_mask = PGMIO_SVF::convert_svfe_op_to_pgm_op_mask(
                setup.get_file_options()->svf_operation, setup.get_file_options()->svf_blank_check);
    }
    // An empty chain is refused along with a failed build, because the branch for JAM and JBC
    // calls front() on it.
    if (!built || chain.elements.empty())
        return post_cannot_generate(output);
    if (kind == EXT_VEK)
        post_message(MSG_ZYD::W::CONVERT_VEK_TO_JAM_JBC());

    bool written = false;
    if (type == ZYD_SVF_FILE_TYPE)
    {
        const PGMIO_FILE_OPTIONS& options = *setup.get_file_options();
        PGMIO_SVF svf(options.svf_operation, options.svf_blank_check, options.svf_frequency, options.svf_voltage,
                      options.svf_second_flag);
        written = svf.create_output_file(&chain.elements, PGMIO_SVF::convert_uint_to_frequency_string(options.svf_frequency),
                                         output);
    }
    else
    {
        // add_usable has already selected the elements it added. This also covers a chain that was
        // read from a file or taken from the setup, where selection has not been set here.
        chain.elements.front()->selected = true;
        written = PGMIO_CMD_LN_INTERFACE().create_output_file(&chain.elements, output);
    }
    return written || post_cannot_generate(output);
}

std::string type_name(ZYD_FILE_TYPE type)
{
    return enum_word(ZYD_DB::get_xml_enum(type));
}

// What a loaded setup may name but no writer takes, as the sentence that refuses it: a grouping
// type, whose member types are the output files, or a secondary file of a type that is never
// one. Empty when the output file can be converted.
std::string unconvertible(PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type)
{
    // The grouping test comes first, because its sentence tells the user which types to choose
    // instead.
    if (ZYD_DB::get_virtual_type(type))
    {
        const std::vector<ZYD_FILE_TYPE> members = ZYD_DB::get_secondary_file_type(type);
        std::string names;
        // The first name has no separator, the last gets "or" and those between get a comma. Three
        // members read "first, second or third", two read "first or second", and a single one
        // stands alone.
        for (std::size_t i = 0; i < members.size(); ++i)
            names += (i == 0 ? "" : i + 1 == members.size() ? " or " : ", ") + type_name(members[i]);
        return BRISCA::fmt_sprintf("Output file type %s is not an output file of its own. Select %s with %s set instead.",
                                   type_name(type), names, type == ZYD_CVP_CORE_RBF_FILE_TYPE ? "cvp" : "hps");
    }
    for (const PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
        if (!ZYD_DB::get_secondary(ZYD_DB_UTIL::get_zyd_file_type_enum(secondary->attribute.type)))
            return BRISCA::fmt_sprintf("Secondary file %s has type %s, which is not a secondary file type.",
                                       secondary->attribute.name, enum_word(secondary->attribute.type));
    return std::string();
}

// Writes the files of a converted pass.
bool write_converted(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type,
                     PGMIO_CCF& setup)
{
    const FIO_PATH output = setup.get_output_file();
    // Each branch posts its own message on failure, and convert_and_write relies on that when it
    // stays silent about a failed write.
    if (is_partial_reconfiguration(type))
        return PGMIO_PR_INTERFACE::process_pr_commands(&setup) || post_cannot_generate(output);
    if (is_programming_file(type))
    {
        // The key programming step runs only after a successful conversion, and is given the path
        // of the output file.
        if (!PGMIO_F2P::convert_sram_files(setup))
            return post_cannot_generate(output);
        return setup.generate_key_prog_file(setup.get_output_file()) || post_cannot_generate(output);
    }
    if (type == ZYD_EKP_FILE_TYPE)
    {
        const std::vector<FIO_PATH> inputs = ZYD_FILE_ASSISTANT::get_input_file_path(root);
        // Here the key programming step works from the input itself instead of a converted output,
        // so no input or several are refused.
        if (inputs.size() != 1)
            return post_settings_error("The output file " + output.fullpath() + " needs exactly one input file.");
        return setup.generate_key_prog_file(inputs.front()) || post_cannot_generate(output);
    }
    if (is_chain_file(type))
        return write_chain_file(root, output_file, type, setup);
    return post_settings_error(BRISCA::fmt_sprintf("Unrecognized output file type %d", static_cast<int>(type)));
}

// A pass of a type converted into a setup first. The files it writes (output, secondary, split,
// helper and key-programming files) are put in place together once all are written; a pass that
// fails leaves the files there were before it.
bool convert_and_write(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, unsigned pass,
                       ZYD_FILE_TYPE type)
{
    // Asked before the conversion, so that a type no writer takes is refused without building a
    // setup.
    const std::string refusal = unconvertible(output_file, type);
    if (!refusal.empty())
        return post_settings_error(refusal);
    PGMIO_CCF* made = nullptr;
    const bool converted = ZYD_UTIL::convert_zyd_to_ccf(root, output_file, pass, &made);
    // Takes ownership before converted is tested, so a setup handed back by a failed conversion is
    // freed as well.
    const SETUP setup(made); // released when the pass ends, whatever its outcome
    if (!converted || !setup)
        return false;
    // Both steps work on the setup and must come before the writing, which reads it. Either one
    // failing ends the pass with nothing written.
    if (!is_partial_reconfiguration(type))
    {
        if (output_file->attribute.cvp && !ZYD_UTIL::convert_zyd_to_ccf_setup_cvp(setup.get()))
            return false;
        if (output_file->attribute.hps && !ZYD_UTIL::convert_zyd_to_ccf_setup_hps(setup.get()))
            return false;
    }
    // Must exist before the first file is written, and finish must come after the last.
    PGMIO_OUTPUT_PASS files;
    const bool written = write_converted(root, output_file, type, *setup);
    // If the write failed, write_converted has already posted the reason, so nothing is added. If
    // the write succeeded but finish did not, the message comes from here.
    return files.finish(written) || (written && post_cannot_generate(setup->get_output_file()));
}

// One pass of the output file; running_result is the outcome of the passes before it.
bool run_pass(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, unsigned pass,
              bool running_result)
{
    const ZYD_FILE_TYPE type = ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type);
    // Used by the dedicated writers; convert_and_write takes its output path from the converted
    // setup.
    const FIO_PATH path = ZYD_FILE_ASSISTANT::get_output_file_path(output_file, pass);
    // running_result matters to the manifest alone; the other cases run without regard to how
    // earlier passes ended.
    switch (type)
    {
    case ZYD_SOF_FILE_TYPE:
        return embed_boot_info(root, path);
    case ZYD_CCERT_FILE_TYPE:
        return write_compact_cert(output_file, path);
    case ZYD_RIM_FILE_TYPE:
        return write_manifest(root, output_file, path, running_result);
    case ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE:
        return write_provision_image(output_file, path);
    case ZYD_ATTEST_BIN_FILE_TYPE:
    case ZYD_SPDM_CHAIN_FILE_TYPE:
        return write_attestation_chain(root, path);
    default:
        return convert_and_write(root, output_file, pass, type);
    }
}
} // namespace

bool ZYD_UTIL::generate(PGM_COMMON_XML_ZYD_ZYD* root)
{
    if (root == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    std::string refusal;
    // A failed check with an empty refusal returns false, and no sentence is posted from here.
    if (!check_run_files(root, {}, refusal))
        return refusal.empty() ? false : post_settings_error(refusal);
    bool result = true;
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
    {
        // One failed output file ends the run: if the second of three fails, the third is not
        // attempted.
        if (!result)
            break;
        result = generate_output_file(root, output_file);
    }
    return result;
}

bool ZYD_UTIL::generate_output_file(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file)
{
    if (root == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    if (output_file == nullptr)
    {
        internal_error("output_file", __LINE__);
        return false;
    }
    const std::size_t bitstreams = output_file->bitstream_id.size();
    // With no bitstream or one there is a single pass; three bitstreams give passes 0, 1 and 2.
    const unsigned passes = bitstreams < 2 ? 1u : static_cast<unsigned>(bitstreams);
    // Every pass runs; the result is true only when every one succeeded.
    bool result = true;
    // run_pass stands to the left of && so that it is called even when result is already false. If
    // pass 0 of three fails, passes 1 and 2 still run, with running_result false, and the final
    // result stays false.
    for (unsigned pass = 0; pass < passes; ++pass)
        result = run_pass(root, output_file, pass, result) && result;
    return result;
}
