/*
 * Holds the description of a programming-file setup: pages with their device chains and images,
 * partitions, boot-sector entries, hex and raw files, and settings per image. The setters journal
 * themselves first, and a call marked as fallible stops there when the journal fails it. Page
 * setters act only on pages that exist, while settings per image are filed under page and file
 * index whether or not the page exists yet. generate_key_prog_file then works from the pages,
 * settings and output path gathered so far. The setup owns the chain elements, boot-sector data
 * and options handed to it and frees them at its end.
 */
#include "pgmio_ccf.h"

#include "devdb_image.h"
#include "fio_file_system.h"
#include "pgm_chain_element.h"
#include "pgmio_container.h"
#include "pgmio_hex_reader.h"
#include "pgmio_image_source.h"
#include "pgmio_output_file.h"

#include <openssl/crypto.h>

#include <cstdlib>

namespace
{
// True means that the journal wants this call to fail, so callers passing fallible treat true as a
// refusal; the others ignore the result.
bool journal(const std::string& call, const std::string& arguments, bool fallible = false)
{
    return STANDIN_JOURNAL::record("ccf", call, arguments, fallible);
}

// The three indices that close the journal line of the calls made for one image.
std::string indices(unsigned file_index, unsigned chain, unsigned page)
{
    return standin_arguments(file_index, chain, page);
}

// Lets a call be journaled before its pointer is tested.
std::string path_text(const FIO_PATH* path)
{
    return path ? path->text() : "null";
}

// Whether the file is a sound stand-in image or raw bitstream (its header is read).
bool image_is_sound(const FIO_PATH& path)
{
    DEVDB_IMAGE_INFO info;
    std::string reason;
    // The test for an empty path comes first, so read_info is not asked about a file without a
    // name. Only the verdict counts here; the header and the reason are dropped.
    return !path.empty() && DEVDB_IMAGE::read_info(path.fullpath(), info, reason);
}
} // namespace

std::string standin_format(const PGMIO_CCF_PARTITION_FILE_INFO& file)
{
    return "{" + standin_join({standin_format_code(file.kind), file.path.text()}) + "}";
}

std::string standin_format(const CCF_PARTITION& partition)
{
    std::vector<std::string> files;
    for (const auto& file : partition.files)
        files.push_back(standin_format(file));
    // The files go into square brackets inside the braces, which keeps their fields apart from
    // those of the partition.
    return "{" +
           standin_join({partition.name, standin_format_code(partition.kind), standin_format_code(partition.mode),
                         standin_format(partition.start), standin_format(partition.end), standin_format(partition.size),
                         "[" + standin_join(files) + "]"}) +
           "}";
}

std::string standin_format(const CCF_MBR& mbr)
{
    // The data shows up as a word and not as an address, which could differ from run to run and
    // make journals impossible to compare.
    return "{" +
           standin_join({mbr.name, standin_format_code(mbr.kind), standin_format(mbr.start), standin_format(mbr.end),
                         standin_format(mbr.size), mbr.data ? "data" : "null", standin_format(mbr.data_offset),
                         standin_format(mbr.data_size)}) +
           "}";
}

std::string standin_format(const HEX_FILE& record)
{
    return "{" +
           standin_join({record.path.text(), record.name, standin_format(record.start), standin_format(record.end),
                         standin_format(record.auto_address), standin_format(record.bit_order)}) +
           "}";
}

std::string standin_format(const PGMIO_CCF_ADD_FILE_OPTIONS& options)
{
    return "{" +
           standin_join({standin_format(options.cmd_ln_file), standin_format(options.cmd_ln_chain),
                         standin_format(options.reserved_flag), options.fw_source.text(), options.reserved_path1.text(),
                         options.reserved_path2.text(), standin_format(options.rsu_boot), options.ccert_file.text()}) +
           "}";
}

std::string standin_format(const PGM_SIGNING_TOOL_SETTINGS& settings)
{
    return "{" +
           standin_join({standin_format(settings.signing), standin_format(settings.sign_later), settings.pem_file,
                         settings.text2, settings.text3, settings.text4}) +
           "}";
}

std::string standin_format(const DSET_JKQ_DEV_OPTIONS_INFO* record)
{
    // This overload takes a pointer, so it has to deal with null before the reference below is
    // bound.
    if (record == nullptr)
        return "null";
    const DSET_JKQ_DEV_OPTIONS_INFO& r = *record;
    return "{" +
           standin_join({standin_format(r.power_on_scheme), standin_format(r.enable_user_ios_weak_pullup),
                         standin_format(r.enable_user_ios_weak_pullup_2), standin_format(r.config_beyond_cfm0),
                         standin_format(r.isp_source), standin_format(r.enable_jtag_security),
                         standin_format(r.enable_verify_protect), standin_format(r.enable_encrypted_pof_only),
                         standin_format(r.watchdog_value_set), standin_format(r.watchdog_value),
                         standin_format(r.enable_spi_mode), standin_format(r.fallback_address_set),
                         standin_format(r.fallback_address), standin_format(r.force_ssmclk_to_use_ismclk),
                         standin_format(r.ufm_source), r.ufm_source_file, standin_format(r.reserved_64),
                         standin_format(r.enable_test), standin_format(r.disable_test)}) +
           "}";
}

// Gives null both when malloc fails and when the journal fails a journaled call; being noexcept,
// it has no other way to report either. The memory must go back through pgmio_release, since it
// comes from malloc and not from new.
void* pgmio_allocate(std::size_t size, const char* object, bool journaled) noexcept
{
    if (journaled && STANDIN_JOURNAL::record(object, "new", "", true))
        return nullptr;
    return std::malloc(size);
}

void pgmio_release(void* memory) noexcept
{
    std::free(memory);
}

// ---- File options ----

PGMIO_FILE_OPTIONS::PGMIO_FILE_OPTIONS()
{
    // The destructor takes this one off again, so a count that stays above zero points to options
    // that were not destroyed.
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_FILE_OPTIONS, +1);
}

PGMIO_FILE_OPTIONS::~PGMIO_FILE_OPTIONS()
{
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_FILE_OPTIONS, -1);
}

// ---- The setup ----

PGMIO_CCF::PGMIO_CCF(FIO_PATH source, std::string revision, PGMIO_FILE_OPTIONS* options, unsigned width,
                     unsigned reserved, bool reserved_flag1, double reserved_value1, double reserved_value2,
                     bool reserved_flag2, bool reserved_flag3)
    : m_options(options), m_width(width)
{
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_SETUP, +1);
    // Of the constructor's arguments only options and width are kept in the object; the others
    // appear in this record alone.
    journal("PGMIO_CCF", standin_join({source.text(), revision, options ? "options" : "null",
                                       standin_arguments(width, reserved, reserved_flag1, reserved_value1,
                                                         reserved_value2, reserved_flag2, reserved_flag3)}));
}

PGMIO_CCF::~PGMIO_CCF()
{
    // The pages hold raw pointers, so letting them go without this call would leak their chain
    // elements.
    resize_pages(0);
    for (CCF_MBR& mbr : m_mbrs)
        if (mbr.data != nullptr)
        {
            // The data must have come from new[], as it is released with delete[]; the count
            // matches the one made in add_mbr.
            delete[] mbr.data;
            STANDIN_JOURNAL::count_live(STANDIN_LIVE_MBR_DATA, -1);
        }
    delete internal_configuration_options.get();
    // The options passed to the constructor belong to the setup from then on. Null is allowed,
    // because delete ignores it.
    delete m_options;
    STANDIN_JOURNAL::count_live(STANDIN_LIVE_SETUP, -1);
}

// Always returns a usable reference: for a page that does not exist it is m_no_chain, emptied on
// each call so that nothing from an earlier caller shows up. The first argument has no effect. Do
// not hold the reference across a change in the number of pages.
std::vector<PGM_CHAIN_ELEMENT*>& PGMIO_CCF::get_device_chain(unsigned, unsigned page)
{
    m_no_chain.clear();
    PGMIO_CCF_PAGE* found = page_at(page);
    return found ? found->chain : m_no_chain;
}

// Null stands for a page that does not exist, and callers must test for it. The pointer may not
// survive resize_pages.
PGMIO_CCF_PAGE* PGMIO_CCF::page_at(unsigned page)
{
    return page < m_pages.size() ? &m_pages[page] : nullptr;
}

// Creates the entry with its defaults on first use, so a single setter call is enough for
// get_image_settings to find the image. The key is page first and file index second, the reverse
// of the argument order.
PGMIO_CCF_IMAGE_SETTINGS& PGMIO_CCF::settings_of(unsigned file_index, unsigned page)
{
    return m_image_settings[{page, file_index}];
}

// Looks up without creating an entry: null means that no setting was ever filed for this image.
const PGMIO_CCF_IMAGE_SETTINGS* PGMIO_CCF::get_image_settings(unsigned file_index, unsigned page) const
{
    const auto found = m_image_settings.find({page, file_index});
    return found == m_image_settings.end() ? nullptr : &found->second;
}

// Elements of dropped pages are deleted before the pages go, since nothing else would free them.
// Going from three pages to one deletes the elements of pages 1 and 2; when the number grows, the
// loop does not run.
void PGMIO_CCF::resize_pages(std::size_t pages)
{
    for (std::size_t page = pages; page < m_pages.size(); ++page)
        for (PGM_CHAIN_ELEMENT* element : m_pages[page].chain)
            delete element;
    m_pages.resize(pages);
}

void PGMIO_CCF::set_passive_prog_mode(PGMIO_CONFIG_SCHEME scheme)
{
    journal("set_passive_prog_mode", standin_format_code(scheme));
    m_scheme = scheme;
}

void PGMIO_CCF::set_output_file(FIO_PATH* path)
{
    journal("set_output_file", path_text(path));
    // Null leaves the earlier path in place, though the call is still journaled. The helper and
    // device setters below do the same.
    if (path)
        m_output_file = *path;
}

void PGMIO_CCF::set_hlpr_device(std::string* device)
{
    journal("set_hlpr_device", device ? *device : "null");
    if (device)
        m_helper_device = *device;
}

void PGMIO_CCF::set_hlpr_file(FIO_PATH* path)
{
    journal("set_hlpr_file", path_text(path));
    if (path)
        m_helper_file = *path;
}

void PGMIO_CCF::set_device(std::string* flash_device_type)
{
    journal("set_device", flash_device_type ? *flash_device_type : "null");
    if (flash_device_type)
        m_flash_device = *flash_device_type;
}

// The setup takes over the element only when this returns true; after false it still belongs to
// the caller. position and chain are only recorded, and the element goes to the end of the page's
// chain.
bool PGMIO_CCF::add_chain_element(PGM_CHAIN_ELEMENT* element, unsigned position, unsigned chain, unsigned page)
{
    if (journal("add_chain_element", standin_arguments(position, chain, page), true) || element == nullptr)
        return false;
    // The value 0xFFFFFFFF selects the page last chosen with set_page.
    const unsigned target = page == 0xFFFFFFFFu ? m_current_page : page;
    // Unlike the page setters, this call creates missing pages: with two pages and a target of 4,
    // the setup grows to five.
    if (target >= m_pages.size())
        resize_pages(target + 1);
    m_pages[target].chain.push_back(element);
    return true;
}

void PGMIO_CCF::add_partition(unsigned position, CCF_PARTITION partition)
{
    journal("add_partition", standin_format(position) + ", " + standin_format(partition));
    // position is only recorded; partitions stay in the order of the calls.
    m_partitions.push_back(std::move(partition));
}

void PGMIO_CCF::add_mbr(unsigned position, CCF_MBR mbr)
{
    journal("add_mbr", standin_format(position) + ", " + standin_format(mbr));
    // From here on the setup owns the data, so the caller must not free it. It is counted now and
    // taken off the count in the destructor.
    if (mbr.data != nullptr)
        STANDIN_JOURNAL::count_live(STANDIN_LIVE_MBR_DATA, +1);
    m_mbrs.push_back(mbr);
}

void PGMIO_CCF::add_cmf_data(unsigned page)
{
    journal("add_cmf_data", standin_format(page));
    // The page is not looked up, so it need not exist yet.
    m_cmf_data.push_back(page);
}

bool PGMIO_CCF::add_hex_file(HEX_FILE* record, unsigned position, unsigned start, unsigned end)
{
    if (journal("add_hex_file", (record ? standin_format(*record) : "null") + ", " + standin_arguments(position, start, end),
                true) ||
        record == nullptr)
        return false;
    PGMIO_HEX_READER reader(record->path.fullpath());
    // The file is read at once, so an unreadable one is refused here with the reader's own message
    // and is not added.
    if (!reader.read_hex_file(false, false))
    {
        m_error = reader.get_error();
        return false;
    }
    m_hex_files.push_back({*record, start, end});
    return true;
}

bool PGMIO_CCF::add_rbf_file(HEX_FILE* record, unsigned position, unsigned start, unsigned end)
{
    // Only the existence of the file is checked, while a hex file has to pass its reader. The null
    // test must stay ahead of exists, which needs the record's path.
    if (journal("add_rbf_file", (record ? standin_format(*record) : "null") + ", " + standin_arguments(position, start, end),
                true) ||
        record == nullptr || !FIO_FILE_SYSTEM::exists(record->path))
        return false;
    m_rbf_files.push_back({*record, start, end});
    return true;
}

void PGMIO_CCF::set_width(unsigned width)
{
    journal("set_width", standin_format(width));
    m_width = width;
}

void PGMIO_CCF::set_n_pages(unsigned pages)
{
    journal("set_n_pages", standin_format(pages));
    // Lowering the number deletes the chain elements of the dropped pages. Settings per image are
    // stored apart from the pages and stay.
    resize_pages(pages);
}

void PGMIO_CCF::set_page(unsigned page)
{
    journal("set_page", standin_format(page));
    // Not checked against the number of pages, because add_chain_element creates the page when it
    // is needed.
    m_current_page = page;
}

// Puts an image at file_index of a page that must already exist; chain is only recorded. The page
// is changed only after the checks have passed, so a refused call leaves it as it was.
bool PGMIO_CCF::add_sof_file(FIO_PATH* image, unsigned file_index, unsigned chain, unsigned page,
                             PGMIO_CCF_ADD_FILE_OPTIONS* options)
{
    if (journal("add_sof_file",
                standin_join({path_text(image), indices(file_index, chain, page),
                              options ? standin_format(*options) : "null"}),
                true))
        return false;
    PGMIO_CCF_PAGE* target = page_at(page);
    if (image == nullptr || target == nullptr)
        return false;
    // The first image on a page without a chain brings its own chain element, filled from the
    // image's header. On a page that has a chain already, the image is only checked for a readable
    // header.
    if (target->chain.empty())
    {
        auto* element = new PGM_CHAIN_ELEMENT(nullptr);
        element->programming_file = image->fullpath();
        std::string reason;
        if (!element->read_header(reason))
        {
            // The element is not in the chain yet, so it has to be freed here.
            delete element;
            return false;
        }
        target->chain.push_back(element);
    }
    else if (!image_is_sound(*image))
        return false;
    // Images and their options share one index, so both lists grow together. A file_index of 2 on
    // a page without images makes three slots, of which 0 and 1 stay at their defaults until they
    // are set.
    if (target->images.size() <= file_index)
    {
        target->images.resize(file_index + 1);
        target->image_options.resize(file_index + 1);
    }
    target->images[file_index] = *image;
    // Without options the slot gets defaults, so those of an earlier image at this index do not
    // linger.
    target->image_options[file_index] = options ? *options : PGMIO_CCF_ADD_FILE_OPTIONS();
    return true;
}

void PGMIO_CCF::set_fw_source(std::string path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_fw_source", path + ", " + indices(file_index, chain, page));
    // The path is filed even when the page does not exist yet, and chain is only recorded. The
    // same goes for the other setters below that use settings_of.
    settings_of(file_index, page).fw_source = path;
}

void PGMIO_CCF::set_ccert_file(std::string path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_ccert_file", path + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).ccert_file = path;
}

bool PGMIO_CCF::set_page_number(unsigned page_number, unsigned page)
{
    if (journal("set_page_number", standin_arguments(page_number, page), true))
        return false;
    PGMIO_CCF_PAGE* target = page_at(page);
    if (target == nullptr)
        return false;
    // Page numbers given here stay unique. If page 0 has number 3, giving page 1 the number 3
    // fails and page 1 keeps its old one; giving page 0 its own number again succeeds, as the page
    // itself is left out of the comparison.
    for (std::size_t other = 0; other < m_pages.size(); ++other)
        if (other != page && m_pages[other].page_number == page_number)
            return false;
    target->page_number = page_number;
    return true;
}

void PGMIO_CCF::set_page_user_name(std::string name, unsigned page)
{
    journal("set_page_user_name", name + ", " + standin_format(page));
    // For a page that does not exist the call is journaled and otherwise has no effect, so the
    // pages must be created first. The address, space and table setters below behave alike.
    if (PGMIO_CCF_PAGE* target = page_at(page))
        target->user_name = name;
}

void PGMIO_CCF::set_addr_scheme(unsigned page, PGMIO_PAGE_ADDRESS_MODE mode)
{
    journal("set_addr_scheme", standin_format(page) + ", " + standin_format_code(mode));
    if (PGMIO_CCF_PAGE* target = page_at(page))
        target->mode = mode;
}

void PGMIO_CCF::set_start_address(unsigned address, unsigned page)
{
    journal("set_start_address", standin_arguments(address, page));
    if (PGMIO_CCF_PAGE* target = page_at(page))
        target->start = address;
}

void PGMIO_CCF::set_end_address(unsigned address, unsigned page)
{
    journal("set_end_address", standin_arguments(address, page));
    if (PGMIO_CCF_PAGE* target = page_at(page))
        target->end = address;
}

void PGMIO_CCF::set_requested_extra_space(unsigned size, unsigned page)
{
    journal("set_requested_extra_space", standin_arguments(size, page));
    if (PGMIO_CCF_PAGE* target = page_at(page))
        target->extra_space = size;
}

void PGMIO_CCF::set_page_table(unsigned page_number, unsigned page)
{
    journal("set_page_table", standin_arguments(page_number, page));
    if (PGMIO_CCF_PAGE* target = page_at(page))
        target->page_table = page_number;
}

bool PGMIO_CCF::add_pr_sof_file(FIO_PATH* mask, unsigned position, PGMIO_PAGE_ADDRESS_MODE mode, unsigned start,
                                unsigned end, std::string partition)
{
    // The null test has to stand before image_is_sound, which takes the path by reference.
    // position is only recorded; the images stay in the order of the calls.
    if (journal("add_pr_sof_file",
                standin_join({path_text(mask), standin_format(position), standin_format_code(mode),
                              standin_arguments(start, end), partition}),
                true) ||
        mask == nullptr || !image_is_sound(*mask))
        return false;
    PGMIO_CCF_PR_IMAGE image;
    image.mask = *mask;
    image.partition = partition;
    image.mode = mode;
    image.start = start;
    image.end = end;
    m_pr_images.push_back(image);
    return true;
}

void PGMIO_CCF::set_compress_bitstream(unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_compress_bitstream", indices(file_index, chain, page));
    // This call and the two after it can only switch their flag on; calling them again changes
    // nothing.
    settings_of(file_index, page).compress_bitstream = true;
}

void PGMIO_CCF::set_decompression_pr_bitstream(unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_decompression_pr_bitstream", indices(file_index, chain, page));
    settings_of(file_index, page).decompression_pr_bitstream = true;
}

void PGMIO_CCF::set_decryption_pr_bitstream(unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_decryption_pr_bitstream", indices(file_index, chain, page));
    settings_of(file_index, page).decryption_pr_bitstream = true;
}

void PGMIO_CCF::set_volatile_encryption(bool on, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_volatile_encryption", standin_format(on) + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).volatile_encryption = on;
}

void PGMIO_CCF::set_gen_kpf(bool on, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_gen_kpf", standin_format(on) + ", " + indices(file_index, chain, page));
    // Both indices at 0xFFFFFFFF mean the setup as a whole, not one image. When only one of them
    // has that value, the flag is filed under that pair like any other.
    if (file_index == 0xFFFFFFFFu && page == 0xFFFFFFFFu)
        m_gen_kpf_for_setup = on;
    else
        settings_of(file_index, page).gen_kpf = on;
}

void PGMIO_CCF::set_kpf_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_kpf_path", path.text() + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).kpf_path = path;
}

void PGMIO_CCF::set_gen_vcrypt_lockto(bool on, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_gen_vcrypt_lockto", standin_format(on) + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).gen_vcrypt_lockto = on;
}

void PGMIO_CCF::set_gen_vcrypt_lockto_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_gen_vcrypt_lockto_path", path.text() + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).gen_vcrypt_lockto_path = path;
}

void PGMIO_CCF::set_use_vcrypt_lockto(bool on, FIO_PATH path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_use_vcrypt_lockto", standin_format(on) + ", " + path.text() + ", " + indices(file_index, chain, page));
    // Flag and path are stored together, so switching the flag off replaces the path as well.
    PGMIO_CCF_IMAGE_SETTINGS& settings = settings_of(file_index, page);
    settings.use_vcrypt_lockto = on;
    settings.use_vcrypt_lockto_path = path;
}

void PGMIO_CCF::set_keyf1_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_keyf1_path", path.text() + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).keyf1_path = path;
}

void PGMIO_CCF::set_keyf2_path(FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_keyf2_path", path.text() + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).keyf2_path = path;
}

void PGMIO_CCF::set_key1_id(std::string id, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_key1_id", id + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).key1_id = id;
}

void PGMIO_CCF::set_key2_id(std::string id, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_key2_id", id + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).key2_id = id;
}

void PGMIO_CCF::set_vcrypt_security_opt(PGM_VCRYPT_SECURITY_OPT_ENUM option, unsigned value, unsigned file_index,
                                        unsigned chain, unsigned page)
{
    journal("set_vcrypt_security_opt",
            standin_format_code(option) + ", " + standin_format(value) + ", " + indices(file_index, chain, page));
    // Each option keeps one value for an image, and a repeated call replaces it.
    settings_of(file_index, page).security_options[option] = value;
}

void PGMIO_CCF::set_signing_tool(PGM_SIGNING_TOOL_SETTINGS settings, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_signing_tool", standin_format(settings) + ", " + indices(file_index, chain, page));
    // Tools add up: each call appends one, where the neighbouring setters replace the earlier
    // value.
    settings_of(file_index, page).signing_tools.push_back(std::move(settings));
}

void PGMIO_CCF::set_vek_path(const FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_vek_path", path.text() + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).vek_path = path;
}

void PGMIO_CCF::set_password_path(const FIO_PATH& path, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_password_path", path.text() + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).password_path = path;
}

void PGMIO_CCF::set_finalize_encryption_later(bool on, unsigned file_index, unsigned chain, unsigned page)
{
    journal("set_finalize_encryption_later", standin_format(on) + ", " + indices(file_index, chain, page));
    settings_of(file_index, page).finalize_encryption_later = on;
}

namespace
{
constexpr std::uint32_t EKP_TYPE = 25;

// The key-programming file of one page: its device and the keys of its chain element, created
// for the owner alone. The key bytes are wiped once written.
bool write_key_programming_file(const PGMIO_CCF_PAGE& page, const FIO_PATH& target, const FIO_PATH& source)
{
    using namespace pgmio_container;
    PGMIO_OUTPUT_FILE out(target.text(), VTL_FILE_ACCESS::PRIVATE);
    // The keys come from the first element of the chain alone. With an empty chain there is no
    // element, so no key is found and the file fails below.
    const PGM_CHAIN_ELEMENT* element = page.chain.empty() ? nullptr : page.chain.front();
    PGMIO_CONTAINER_WRITER writer;
    writer.add(TAG_OUTPUT_TYPE, u32_bytes(EKP_TYPE));
    DEVDB_IMAGE_INFO info;
    std::string reason;
    // The device sections are optional: when the page has no image or its first one cannot be
    // read, the file goes without them and this does not count as an error.
    if (!page.images.empty() && DEVDB_IMAGE::read_info(page.images.front().text(), info, reason))
        writer.add_framed(pgmio_device_sections(info, info.option_flags));
    writer.add(TAG_METADATA, "source=" + source.text() + "\n");
    std::string keys;
    for (PGM_AES_KEY_TYPE type : {PGM_AES_KEY_TYPE_KEY1, PGM_AES_KEY_TYPE_KEY2})
    {
        // A key the element does not have comes back empty and is skipped, so one of the two is
        // enough. Those present are stored as type, then bytes, with KEY1 ahead of KEY2.
        std::string bytes = element != nullptr ? element->key_bytes(type) : std::string();
        if (bytes.empty())
            continue;
        put_u32(keys, type);
        put_text(keys, bytes);
        // A plain memset on a buffer about to be destroyed may be optimised away; OPENSSL_cleanse
        // is made to stay.
        OPENSSL_cleanse(bytes.data(), bytes.size());
    }
    // Failing the output here keeps the writer from running below, so no container without keys is
    // written.
    if (keys.empty())
        out.fail("no key was given to program");
    writer.add(TAG_KEYS, keys);
    if (out.ok())
        writer.write(out);
    // Must follow the write, and is reached after a failure too.
    OPENSSL_cleanse(keys.data(), keys.size());
    // The writer was handed the keys as well; assigning an empty one lets go of its sections now
    // and not at the end of the function.
    writer = PGMIO_CONTAINER_WRITER();
    return out.close();
}
} // namespace

// Writes the key-programming files that set_gen_kpf asked for, either one for the setup or one for
// each asking image. The result is true when all of them were written, and also when none was
// asked for. source only names the origin in the files and in the errors.
bool PGMIO_CCF::generate_key_prog_file(FIO_PATH source)
{
    if (journal("generate_key_prog_file", source.text(), true))
    {
        m_error = "The key-programming file was not written: the test journal failed this call.";
        pgmio_post_write_error(source.text(), m_error);
        return false;
    }
    bool written = true;
    bool asked = false;
    // A key-programming file output is written at the output path alone; otherwise each image
    // that asks has its own path.
    for (const auto& [key, settings] : m_image_settings)
    {
        if (!settings.gen_kpf || m_gen_kpf_for_setup)
            continue;
        asked = true;
        const unsigned page = key.first;
        // Settings can be filed for a page that was never created, so the range check must come
        // before m_pages is indexed. Such an image makes the result false, but the loop goes on
        // with the others.
        if (page >= m_pages.size() || settings.kpf_path.text().empty())
        {
            m_error = "No key-programming file path was given for page " + std::to_string(page) + ".";
            pgmio_post_write_error(source.text(), m_error);
            written = false;
            continue;
        }
        // The call stands to the left of && so that it runs even after an earlier failure; the
        // other way round, one failed file would keep the rest from being written.
        written = write_key_programming_file(m_pages[page], settings.kpf_path, source) && written;
    }
    if (m_gen_kpf_for_setup)
    {
        asked = true;
        static const PGMIO_CCF_PAGE no_page;
        // A setup without pages uses the empty page. That one has no chain and so no key, which
        // makes the call fail through the normal error path without touching m_pages.front().
        // Otherwise the first page alone supplies the device and the keys.
        written = write_key_programming_file(m_pages.empty() ? no_page : m_pages.front(), m_output_file, source) && written;
    }
    // A more exact message set earlier is kept; this general one only fills an empty m_error.
    if (asked && !written && m_error.empty())
        m_error = "The key-programming file was not written.";
    return written;
}
