// The table of small setups, one per output kind and input kind, with the journal each
// conversion must leave: every call and member write, in order, as the conversion rules give
// them. Shared by the whole-conversion test and the failure-injection test.
#ifndef TESTS_CONVERT_TABLE_H
#define TESTS_CONVERT_TABLE_H

#include <functional>
#include <string>
#include <vector>

#include "convert_inputs.h"
#include "pgmio_ccf.h"
#include "zyd_util.h"

namespace convert_test
{
// Keeps the conversion test cases as plain data, pairing a setup text with the exact journal that
// converting it must leave. conversion_rows builds the table on call, and the text builders and
// string constants before it supply parts that several rows share, so editing one of them changes
// the expectation of every row that uses it. A journal is one text with a line per call or write,
// so order, letter case, number width and line ends all count. A row with its flag set also needs
// cvp_and_hps to run on the same setup after the conversion, and the lines from that run close its
// journal.
struct CONVERSION_ROW
{
    // The rows fill the members by position, so the order name, setup, journal, flag has to stay:
    // setup and journal have the same type, and swapping them would still compile. The name is a
    // bare pointer to a string literal, which lives as long as the program; a name assembled at
    // run time would need storage that outlives the row. The two texts own their characters
    // because they are joined from pieces. Both contain $T, so the same folder has to be put into
    // both before they can match. The flag may be left out, and cvp_with_hps is the one row that
    // passes true.
    const char* name;
    std::string setup;   // a .zyd text; "$T" is the test's folder
    std::string journal; // the expected journal after the construction lines
    bool cvp_and_hps = false; // the generation's CvP and HPS set-ups follow the conversion
};

// Returns true only when both steps report success. The member of the same name in CONVERSION_ROW
// does not call this function; it only marks a row whose journal includes the lines of this run.
// In cvp_with_hps the output file is set first, then come element.set_cvp_pcie_enabled_flag(1) and
// ccf.cvp_flag = 1 from the first step, and element.support_hps_iocsr(1, 1) and ccf.hps_iocsr_flag
// = 1 from the second. Since these four lines stand last, the call has to wait until the
// conversion of that setup has finished. The pointer is merely handed on, so the setup stays with
// the caller.
inline bool cvp_and_hps(PGMIO_CCF* setup)
{
    // The && fixes both the order and the early stop: the CvP step runs first, and the HPS step
    // runs only if the first returned true. Swapping the operands would put the two HPS lines
    // ahead of the two CvP lines and no longer agree with the journal of cvp_with_hps. A single &
    // would run the second step even after a failed first one and would leave their order open. On
    // false the caller cannot tell from the result which step failed, but after a failure of the
    // first step the journal holds no line from the second.
    return ZYD_UTIL::convert_zyd_to_ccf_setup_cvp(setup) && ZYD_UTIL::convert_zyd_to_ccf_setup_hps(setup);
}

// A setup of one bitstream of the paths and one output file.
inline std::string bitstream_setup(const std::string& paths, const std::string& output, const std::string& settings = "")
{
    // The pieces are inserted as they are, without escaping, so each argument must already be
    // well-formed XML. The paths text may hold several path elements, as in
    // two_images_on_one_page, and they all land in the one bitstream. Its id is fixed, so an
    // output that refers to a bitstream has to name Bitstream_1. An empty settings text leaves the
    // element out, and the journals of such rows start with mode 20; hex_counting_down passes mode
    // PS and its journal starts with mode 0. Setups with raw files, assignments or flash devices
    // do not fit this frame and are written out in full.
    return "<zyd version=\"1\">\n" + settings + "<bitstreams><bitstream id=\"Bitstream_1\">" + paths +
           "</bitstream></bitstreams>\n<output_files>" + output + "</output_files>\n</zyd>\n";
}

// The page of a single image at file index 0 of page 0 with none of its settings set.
inline std::string single_page(const std::string& image, const std::string& flags = "0, 0", bool rsu_boot = false)
{
    // The flags text fills the first two places of the braces and rsu_boot the seventh, so the
    // defaults give {0, 0, 0, , , , 0, } and the SVF and JAM rows, which pass 1, 1, give {1, 1, 0,
    // , , , 0, }. The blanks between commas are empty strings and must be kept. Lines for further
    // settings follow this block, before plain_properties. Rows that break the sequence write it
    // out: hps_boot_loader_embedded has a call between set_n_pages and add_sof_file, and
    // pof_with_plain_partitions uses other page numbers. A second image on the same page adds
    // neither set_width nor set_n_pages again.
    return "ccf.set_width(0x00000001)\n"
           "ccf.set_n_pages(0x00000001)\n"
           "ccf.add_sof_file(" + image + ", 0x00000000, 0x00000000, 0x00000000, {" + flags + ", 0, , , , " +
           (rsu_boot ? "1" : "0") + ", })\n"
           "ccf.set_page_number(0x00000000, 0x00000000)\n";
}

// Builds the setup for the three SVF rows, which differ only in the file_options element given as
// options. That element goes inside output_file, ahead of the bitstream id. The image lp.sof and
// the output name out are fixed here and repeated as fixed text in svf_row_journal, so the two
// functions have to be changed together. An attribute missing from options is how a row asks for
// the default: svf_program_with_blank_check gives only operation PB, and its journal then expects
// voltage 0x00000003 and frequency 0x005B8D80, which is 6,000,000 in decimal.
inline std::string svf_row_setup(const char* options)
{
    // The explicit std::string is needed because options is a const char*, and C++ cannot add a
    // literal to another character pointer; once the left side is a string, the remaining pieces
    // join on to it. The third argument of bitstream_setup is left at its empty default, so the
    // setup has no settings element, which agrees with the mode 20 that svf_row_journal expects.
    // For svf_verify the inserted text is a file_options element with operation V, voltage 2_5V
    // and frequency 1MHz, and the output_file around it stays the same as in the other two rows.
    return bitstream_setup("<path>$T/lp.sof</path>", std::string("<output_file type=\"SVF\" name=\"out\" directory=\"$T\">") +
                                                         options + "<bitstream_id>Bitstream_1</bitstream_id></output_file>");
}

// Builds the journal that belongs to svf_row_setup. The four arguments are the expected values as
// they are printed, not the words of the setup: frequency 10kHz is given as 0x00002710, which is
// 10,000, and 1MHz as 0x000F4240, which is 1,000,000. Operation P is expected as 0x00000000 and V
// as 0x00000003, while PB shares the operation value of P and differs by a blank check of 1. All
// four parameters have the same type, so the compiler will not notice two of them exchanged.
// Numbers take eight upper-case hex digits, but the blank check is a plain 0 or 1.
inline std::string svf_row_journal(const char* operation, const char* voltage, const char* frequency, const char* blank)
{
    // The image is added with the flags 1, 1 here, unlike the default 0, 0 of single_page, so
    // dropping that argument would change the add_sof_file line. The order matters: the page and
    // its properties come first, then options.svf, then the output file, and the SVF details only
    // after that. The number 0x00000000 and the second flag 0 are fixed text because no row varies
    // them; a row that did would need a new parameter. The chain starts with a literal joined to a
    // std::string, which is what lets the const char* arguments be added further along.
    return "ccf.set_passive_prog_mode(20)\n" + single_page("$T/lp.sof", "1, 1") + plain_properties(0, 0) +
           "options.svf = 1\n"
           "ccf.set_output_file($T/out.svf)\n"
           "options.svf_number = 0x00000000\n"
           "options.svf_operation = " + operation + "\n"
           "options.svf_voltage = " + voltage + "\n"
           "options.svf_frequency = " + frequency + "\n"
           "options.svf_blank_check = " + blank + "\n"
           "options.svf_second_flag = 0\n";
}

// Rows that use VQF128M put this straight after the mode line, since the device is set before
// partitions or pages are added to it. The rows for MYQ1G and XK7A032 write the same two lines
// themselves with their own device name, and the JIC row first sets its helper device. If the
// expected default options change, DEFAULT_DEVICE_OPTIONS is the one place to edit for all of
// them. The inline keyword gives the program a single object even when several sources include
// this header. The text is joined during start-up, so other start-up code should not rely on it
// being ready.
inline const std::string FLASH_DEVICE_START = "ccf.set_device(VQF128M)\n"
                                              "ccf.internal_configuration_options = " + DEFAULT_DEVICE_OPTIONS + "\n";

// The MBR entries of the built-in 16 MiB layout and the partition-table entries they give.
inline const std::string MBR_ENTRIES_16MIB =
    "<mbr id=\"MBR\" type=\"MBR\" s_addr=\"0x00000000\" e_addr=\"0x00007FFF\"/>\n"
    "<mbr id=\"PARTITION_A2 (CONFIG)\" type=\"0xA2\" s_addr=\"0x00008000\" e_addr=\"0x00FE7FFF\">"
    "<partition id=\"P1\" s_addr=\"0x00040000\" e_addr=\"auto\"/></mbr>\n"
    "<mbr id=\"PARTITION_48 (LITTLEFS)\" type=\"0x48\" s_addr=\"0x00FE8000\" e_addr=\"0x00FF7FFF\"/>\n"
    "<mbr id=\"PARTITION_A3 (BACKUP)\" type=\"0xA3\" s_addr=\"0x00FF8000\" e_addr=\"0x00FFFFFF\"/>\n";
// Entries follow the standard 16-byte MBR form: the type in the fifth byte, then the first sector
// and the sector count, each four bytes with the lowest first, in sectors of 0x200 bytes. For type
// A2, start 0x00008000 / 0x200 = 0x40 gives 40 00 00 00, and size 0x00FE0000 / 0x200 = 0x7F00
// gives 00 7F 00 00. The element of type MBR gets no entry of its own, so the indexes run from 0
// to 2 for the other three. After an address change in MBR_ENTRIES_16MIB these bytes must be
// worked out again.
inline const std::string MBR_SECTOR_16MIB =
    "mbr_info.set_partition_entry(0x00000000, 00 00 00 00 A2 00 00 00 40 00 00 00 00 7F 00 00)\n"
    "mbr_info.set_partition_entry(0x00000001, 00 00 00 00 48 00 00 00 40 7F 00 00 80 00 00 00)\n"
    "mbr_info.set_partition_entry(0x00000002, 00 00 00 00 A3 00 00 00 C0 7F 00 00 40 00 00 00)\n"
    "mbr_info.get_mbr_data()\n";

// The helper element on page 0 and the helper image's output flags, after its settings.
inline const std::string HELPER_PAGE = "element.create_chain_element(1, , 0, 0x00000000, 0, 0, 0)\n"
                                       "ccf.set_page(0x00000000)\n"
                                       "ccf.add_chain_element(0xFFFFFFFF, 0x00000000, 0xFFFFFFFF)\n"
                                       "ccf.set_n_pages(0x00000001)\n" +
                                       plain_properties(0, 0) +
                                       "ccf.helper_image_flag = 1\n"
                                       "ccf.set_hlpr_file($T/out.rbf)\n"
                                       "ccf.set_output_file($T/out.rbf)\n";

// Builds a fresh vector on each call and returns it by value, so a test may replace $T in its own
// copy without touching another test's rows. Journals follow one pattern: mode, device if there is
// one, contents of partitions and pages, then the output flag, the output file and its details.
// The EKP and helper rows have no output flag line of the options.rbf kind; EKP has set_gen_kpf at
// that point, and the helpers end their common part with HELPER_PAGE. In helper_image_fuse the two
// file system options still follow HELPER_PAGE, because they come from file_options and not from
// the image settings.
inline std::vector<CONVERSION_ROW> conversion_rows()
{
    // Shared by the rows that test the input side and need just some plain RBF output; each of
    // them ends its output part with options.rbf = 1 and the file $T/out.rbf, made from directory,
    // name and type. An attribute added here would reach all those rows at once. The first two
    // rows write their own element because they test alias_key_tweak. Both set it to 7, but only
    // the .sof input expects ccf.alias_key_tweak = 0x00000007; the .rbf input expects no such
    // line, and its missing entry is part of the test.
    const std::string SOF_RBF_OUTPUT = "<output_file type=\"RBF\" name=\"out\" directory=\"$T\">"
                                       "<bitstream_id>Bitstream_1</bitstream_id></output_file>";
    // In pof_with_plain_partitions, P2 with both addresses given takes page index 0 with scheme 1,
    // ahead of P1, which has only a start and gets scheme 2; with both on auto the scheme is 0. An
    // auto start is expected as 0 and an auto end as 0xFFFFFFFF. Raw files in an MBR partition are
    // shifted by its start: 0x00200000 + 0x00008000 = 0x00208000. A bitstream there is not, so P1
    // keeps 0x00040000. The MBR backup sits in the last sector of its partition: 0x00008000 -
    // 0x200 = 0x00007E00. In the family 73 row, UFM leaves no line while DATA does.
    return {
        {"rbf_from_sof",
         bitstream_setup("<path>$T/top.sof</path>", "<output_file type=\"RBF\" name=\"out\" directory=\"$T\" "
                                                    "alias_key_tweak=\"7\"><bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/top.sof") + plain_properties(0, 0) +
             "options.rbf = 1\n"
             "ccf.set_output_file($T/out.rbf)\n"
             "ccf.alias_key_tweak = 0x00000007\n"},

        {"rbf_from_rbf_with_compressed_scheme",
         bitstream_setup("<path>$T/comp.rbf</path>", "<output_file type=\"RBF\" name=\"out\" directory=\"$T\" "
                                                     "alias_key_tweak=\"7\" rsu_boot=\"true\">"
                                                     "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/comp.rbf", "0, 0", true) +
             "ccf.set_compress_bitstream(0x00000000, 0x00000000, 0x00000000)\n" + plain_properties(0, 0) +
             "options.rbf = 1\n"
             "ccf.set_output_file($T/out.rbf)\n"},

        {"hex_counting_down",
         bitstream_setup("<path>$T/top.sof</path>",
                         "<output_file type=\"HEX\" name=\"image\" directory=\"$T\">"
                         "<file_options direction=\"DOWN\" s_addr=\"0x00001000\"/>"
                         "<bitstream_id>Bitstream_1</bitstream_id></output_file>",
                         "<settings mode=\"PS\"/>"),
         "ccf.set_passive_prog_mode(0)\n" + single_page("$T/top.sof") + plain_properties(0, 0) +
             "options.hex = 1\n"
             "ccf.set_output_file($T/image.hexout)\n"
             "options.hex_count_up = 0\n"
             "options.hex_start_address = 0x00001000\n"},

        {"ttf",
         bitstream_setup("<path>$T/top.sof</path>", "<output_file type=\"TTF\" name=\"out\" directory=\"$T\">"
                                                    "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/top.sof") + plain_properties(0, 0) +
             "options.ttf = 1\n"
             "ccf.set_output_file($T/out.ttf)\n"},

        {"two_images_on_one_page",
         bitstream_setup("<path>$T/top.sof</path><path>$T/second.sof</path>", SOF_RBF_OUTPUT),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/top.sof") + plain_properties(0, 0) +
             "ccf.add_sof_file($T/second.sof, 0x00000001, 0x00000000, 0x00000000, {0, 0, 0, , , , 0, })\n"
             "ccf.set_page_number(0x00000000, 0x00000000)\n" +
             plain_properties(1, 0) +
             "options.rbf = 1\n"
             "ccf.set_output_file($T/out.rbf)\n"},

        {"rpd_from_image",
         bitstream_setup("<path>$T/top.sof</path>",
                         "<output_file type=\"RPD\" name=\"out\" directory=\"$T\">"
                         "<file_options bitswap=\"true\" s_addr=\"0x00020000\" puf_s_addr=\"0x00300000\" "
                         "file_system_s_addr=\"0x00400000\" file_system_size=\"0x00010000\" use_relative=\"false\"/>"
                         "<secondary_file type=\"SEC_RPD\" name=\"backup\"/>"
                         "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/top.sof") + plain_properties(0, 0) +
             "options.rpd_from_image = 1\n"
             "ccf.set_output_file($T/out.rpd)\n"
             "ccf.rpd_bit_order = 0\n"
             "options.rpd_start_address = 0x00020000\n"
             "options.puf_start_address = 0x00300000\n"
             "options.file_system_start_address = 0x00400000\n"
             "options.file_system_size = 0x00010000\n"
             "options.relative_addressing = 0\n"
             "ccf.sec_rpd_flag = 1\n"
             "ccf.sec_rpd_path = $T/backup.rpd\n"},

        {"rpd_from_flash_layout",
         "<zyd version=\"1\">\n"
         "<raw_files><raw_file type=\"HEX\" id=\"Raw_1\">$T/data.hex</raw_file></raw_files>\n"
         "<assignments><assignment partition_id=\"P1\"><raw_file_id>Raw_1</raw_file_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">"
         "<partition id=\"P1\" s_addr=\"auto\" e_addr=\"auto\"/></flash_device></flash_devices>\n"
         "<output_files><output_file type=\"RPD\" name=\"out\" directory=\"$T\">"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(20)\n" + FLASH_DEVICE_START +
             "ccf.add_hex_file({$T/data.hex, P1, 0x00000000, 0x00000000, 1, 1}, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF)\n"
             "options.rpd = 1\n"
             "ccf.set_output_file($T/out.rpd)\n"},

        {"pof_with_plain_partitions",
         "<zyd version=\"1\">\n"
         "<settings mode=\"ASX4\"/>\n"
         "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream>"
         "<bitstream id=\"Bitstream_2\"><path>$T/second.sof</path></bitstream></bitstreams>\n"
         "<assignments><assignment partition_id=\"P1\" page=\"1\"><bitstream_id>Bitstream_1</bitstream_id></assignment>"
         "<assignment partition_id=\"P2\" page=\"2\"><bitstream_id>Bitstream_2</bitstream_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">"
         "<partition id=\"BOOT_INFO\" reserved=\"true\" s_addr=\"0x00000000\" e_addr=\"0x0004FFFF\"/>"
         "<partition id=\"OPTIONS\" reserved=\"true\" s_addr=\"auto\" e_addr=\"auto\"/>"
         "<partition id=\"P1\" s_addr=\"0x00100000\" e_addr=\"auto\" extra_space=\"65536\"/>"
         "<partition id=\"P2\" s_addr=\"0x00400000\" e_addr=\"0x007FFFFF\"/>"
         "<partition id=\"LITTLEFS\" s_addr=\"auto\" e_addr=\"auto\"/>"
         "</flash_device></flash_devices>\n"
         "<output_files><output_file type=\"POF\" name=\"out\" directory=\"$T\">"
         "<secondary_file type=\"MAP\" name=\"out\"/><flash_device_id>Flash_1</flash_device_id>"
         "</output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(13)\n" + FLASH_DEVICE_START +
             "ccf.add_partition(0xFFFFFFFF, {LITTLEFS, 12, 0, 0x00000000, 0xFFFFFFFF, 0x00100000, []})\n"
             "ccf.set_width(0x00000001)\n"
             "ccf.set_n_pages(0x00000001)\n"
             "ccf.add_sof_file($T/second.sof, 0x00000000, 0x00000000, 0x00000000, {0, 0, 0, , , , 0, })\n"
             "ccf.set_page_number(0x00000002, 0x00000000)\n" +
             plain_properties(0, 0) +
             "ccf.set_page_user_name(P2, 0x00000000)\n"
             "ccf.set_addr_scheme(0x00000000, 1)\n"
             "ccf.set_start_address(0x00400000, 0x00000000)\n"
             "ccf.set_end_address(0x007FFFFF, 0x00000000)\n"
             "ccf.set_requested_extra_space(0x00000000, 0x00000000)\n"
             "ccf.set_page_table(0x00000002, 0x00000000)\n"
             "ccf.set_width(0x00000001)\n"
             "ccf.set_n_pages(0x00000002)\n"
             "ccf.add_sof_file($T/top.sof, 0x00000000, 0x00000000, 0x00000001, {0, 0, 0, , , , 0, })\n"
             "ccf.set_page_number(0x00000001, 0x00000001)\n" +
             plain_properties(0, 1) +
             "ccf.set_page_user_name(P1, 0x00000001)\n"
             "ccf.set_addr_scheme(0x00000001, 2)\n"
             "ccf.set_start_address(0x00100000, 0x00000001)\n"
             "ccf.set_end_address(0xFFFFFFFF, 0x00000001)\n"
             "ccf.set_requested_extra_space(0x00010000, 0x00000001)\n"
             "ccf.set_page_table(0x00000001, 0x00000001)\n"
             "ccf.options_area_flags |= 0x00000080\n"
             "ccf.options_area_start_address = 0x00000000\n"
             "options.pof = 1\n"
             "ccf.set_output_file($T/out.pof)\n"
             "ccf.map_flag = 1\n"
             "ccf.map_file_path = $T/out.map\n"},

        // The boot-information file of the BOOT_INFO partition takes no page; the setup keeps its path.
        {"pof_with_boot_information",
         "<zyd version=\"1\">\n"
         "<settings mode=\"ASX4\"/>\n"
         "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream>"
         "<bitstream id=\"Bitstream_2\"><path>$T/boot.rbf</path></bitstream></bitstreams>\n"
         "<assignments><assignment partition_id=\"BOOT_INFO\"><bitstream_id>Bitstream_2</bitstream_id></assignment>"
         "<assignment partition_id=\"P1\"><bitstream_id>Bitstream_1</bitstream_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">"
         "<partition id=\"BOOT_INFO\" reserved=\"true\" s_addr=\"0x00000000\" e_addr=\"0x0004FFFF\"/>"
         "<partition id=\"P1\" s_addr=\"auto\" e_addr=\"auto\"/>"
         "</flash_device></flash_devices>\n"
         "<output_files><output_file type=\"POF\" name=\"out\" directory=\"$T\">"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(13)\n" + FLASH_DEVICE_START + single_page("$T/top.sof") + plain_properties(0, 0) +
             "ccf.set_page_user_name(P1, 0x00000000)\n"
             "ccf.set_addr_scheme(0x00000000, 0)\n"
             "ccf.set_start_address(0x00000000, 0x00000000)\n"
             "ccf.set_end_address(0xFFFFFFFF, 0x00000000)\n"
             "ccf.set_requested_extra_space(0x00000000, 0x00000000)\n"
             "ccf.set_page_table(0x00000000, 0x00000000)\n"
             "ccf.boot_info_path = $T/boot.rbf\n"
             "options.pof = 1\n"
             "ccf.set_output_file($T/out.pof)\n"},

        {"jic_with_flash_loader_and_custom_device",
         "<zyd version=\"1\">\n"
         "<settings mode=\"ASX4\" custom_db_dir=\"$T/db\"/>\n"
         "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream></bitstreams>\n"
         "<assignments><assignment partition_id=\"P1\"><bitstream_id>Bitstream_1</bitstream_id></assignment></assignments>\n"
         "<flash_devices><flash_loader>ZK1SG280LN2</flash_loader><flash_device type=\"MYQ1G\" id=\"Flash_1\">"
         "<partition id=\"P1\" s_addr=\"0x00040000\" e_addr=\"auto\"/></flash_device></flash_devices>\n"
         "<output_files><output_file type=\"JIC\" name=\"out\" directory=\"$T\"><file_options/>"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(13)\n"
         "ccf.set_hlpr_device(ZK1SG280LN2)\n"
         "ccf.set_device(MYQ1G)\n"
         "ccf.internal_configuration_options = " + DEFAULT_DEVICE_OPTIONS + "\n" + single_page("$T/top.sof") +
             plain_properties(0, 0) +
             "ccf.set_page_user_name(P1, 0x00000000)\n"
             "ccf.set_addr_scheme(0x00000000, 2)\n"
             "ccf.set_start_address(0x00040000, 0x00000000)\n"
             "ccf.set_end_address(0xFFFFFFFF, 0x00000000)\n"
             "ccf.set_requested_extra_space(0x00000000, 0x00000000)\n"
             "ccf.set_page_table(0x00000000, 0x00000000)\n"
             "options.jic = 1\n"
             "ccf.set_output_file($T/out.jic)\n"
             "ccf.jic_option_flag = 1\n"},

        {"mbr_layout_of_16_mib_with_zip",
         "<zyd version=\"1\">\n"
         "<settings mode=\"ASX4\"/>\n"
         "<raw_files><raw_file type=\"ZIP\" id=\"Raw_1\">$T/fs.zip</raw_file></raw_files>\n"
         "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream></bitstreams>\n"
         "<assignments><assignment partition_id=\"P1\"><bitstream_id>Bitstream_1</bitstream_id></assignment>"
         "<assignment partition_id=\"PARTITION_48 (LITTLEFS)\"><raw_file_id>Raw_1</raw_file_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">\n" + MBR_ENTRIES_16MIB +
             "</flash_device></flash_devices>\n"
             "<output_files><output_file type=\"POF\" name=\"out\" directory=\"$T\">"
             "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
             "</zyd>\n",
         "ccf.set_passive_prog_mode(13)\n" + FLASH_DEVICE_START + MBR_SECTOR_16MIB +
             "ccf.add_mbr(0xFFFFFFFF, {PARTITION_A3 (BACKUP), 13, 0x00FF8000, 0x00FFFFFF, 0x00008000, data, 0x00007E00, 0x00000200})\n"
             // the image's bytes before its erased end: the header and the archive
             "file_system.create_virtual_image(0x00000081, $T/fs.zip)\n"
             "ccf.add_mbr(0xFFFFFFFF, {PARTITION_48 (LITTLEFS), 13, 0x00FE8000, 0x00FF7FFF, 0x00010000, data, 0x00000000, "
             "0x00000081})\n" +
             single_page("$T/top.sof") + plain_properties(0, 0) +
             "ccf.set_page_user_name(P1, 0x00000000)\n"
             "ccf.set_addr_scheme(0x00000000, 2)\n"
             "ccf.set_start_address(0x00040000, 0x00000000)\n"
             "ccf.set_end_address(0xFFFFFFFF, 0x00000000)\n"
             "ccf.set_requested_extra_space(0x00000000, 0x00000000)\n"
             "ccf.set_page_table(0x00000000, 0x00000000)\n"
             "ccf.add_cmf_data(0x00000000)\n"
             "ccf.add_mbr(0xFFFFFFFF, {PARTITION_A2 (CONFIG), 14, 0x00008000, 0x00FE7FFF, 0x00FE0000, null, 0x00000000, 0x00000000})\n" +
             MBR_SECTOR_16MIB +
             "ccf.add_mbr(0xFFFFFFFF, {MBR, 13, 0x00000000, 0x00007FFF, 0x00008000, data, 0x00000000, 0x00000200})\n"
             "options.pof = 1\n"
             "ccf.set_output_file($T/out.pof)\n"},

        {"family_73_drops_ufm_partitions",
         "<zyd version=\"1\">\n"
         "<settings mode=\"INTERNAL\"/>\n"
         "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/xk.sof</path></bitstream></bitstreams>\n"
         "<assignments><assignment partition_id=\"CFM0\"><bitstream_id>Bitstream_1</bitstream_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"XK7A032\" id=\"Flash_1\">"
         "<partition id=\"UFM\" s_addr=\"auto\" e_addr=\"auto\" size=\"4096\"/>"
         "<partition id=\"DATA\" s_addr=\"auto\" e_addr=\"auto\" size=\"4096\"/>"
         "<partition id=\"CFM0\" s_addr=\"auto\" e_addr=\"auto\"/></flash_device></flash_devices>\n"
         "<output_files><output_file type=\"POF\" name=\"out\" directory=\"$T\">"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(14)\n"
         "ccf.set_device(XK7A032)\n"
         "ccf.internal_configuration_options = " + DEFAULT_DEVICE_OPTIONS + "\n" + single_page("$T/xk.sof") +
             plain_properties(0, 0) +
             "ccf.set_page_user_name(CFM0, 0x00000000)\n"
             "ccf.set_addr_scheme(0x00000000, 0)\n"
             "ccf.set_start_address(0x00000000, 0x00000000)\n"
             "ccf.set_end_address(0xFFFFFFFF, 0x00000000)\n"
             "ccf.set_requested_extra_space(0x00000000, 0x00000000)\n"
             "ccf.set_page_table(0x00000000, 0x00000000)\n"
             "ccf.add_partition(0xFFFFFFFF, {DATA, 10, 0, 0x00000000, 0xFFFFFFFF, 0x00001000, []})\n"
             "options.pof = 1\n"
             "ccf.set_output_file($T/out.pof)\n"},

        {"svf_program", svf_row_setup("<file_options operation=\"P\" voltage=\"1_8V\" frequency=\"10kHz\"/>"),
         svf_row_journal("0x00000000", "0x00000001", "0x00002710", "0")},
        {"svf_verify", svf_row_setup("<file_options operation=\"V\" voltage=\"2_5V\" frequency=\"1MHz\"/>"),
         svf_row_journal("0x00000003", "0x00000002", "0x000F4240", "0")},
        {"svf_program_with_blank_check", svf_row_setup("<file_options operation=\"PB\"/>"),
         svf_row_journal("0x00000000", "0x00000003", "0x005B8D80", "1")},

        {"ekp",
         bitstream_setup("<path encryption=\"true\" ekp_file=\"$T/keys.ekp\">$T/top.sof</path>",
                         "<output_file type=\"EKP\" name=\"out\" directory=\"$T\">"
                         "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/top.sof") +
             "element.encryption_marker = 0x00000001\n"
             "element.key_length = 0x00000100\n"
             "ccf.set_volatile_encryption(0, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_gen_kpf(1, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_kpf_path($T/keys.ekp, 0x00000000, 0x00000000, 0x00000000)\n"
             "element.option_flags |= 0x00000040\n"
             "element.kpf_path = $T/keys.ekp\n" +
             default_security_options(0, 0) + plain_properties(0, 0) +
             "ccf.set_gen_kpf(1, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF)\n"
             "ccf.set_output_file($T/out.ekp)\n"},

        {"jam",
         bitstream_setup("<path>$T/top.sof</path><path>$T/root.vky</path>",
                         "<output_file type=\"JAM\" name=\"out\" directory=\"$T\">"
                         "<bitstream_id>Bitstream_1</bitstream_id></output_file>"),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/top.sof", "1, 1") + plain_properties(0, 0) +
             "options.jam = 1\n"
             "ccf.set_output_file($T/out.jam)\n"},

        {"helper_image_qspi",
         bitstream_setup("<path fw_source=\"$T/data.bin\" ccert_file=\"$T/root.vky\">$T/top.sof</path>",
                         "<output_file type=\"HELPER_RBF\" name=\"out\" directory=\"$T\" device=\"ZK1SG280LN2\" "
                         "subtype=\"QSPI\" qspi_cs=\"2\" use_qspi_cs=\"true\" alias_l1=\"true\"/>"),
         "ccf.set_passive_prog_mode(20)\n"
         "ccf.set_hlpr_device(ZK1SG280LN2)\n"
         "element.get_helper_filename(ZK1SG280LN2, 0, 0x00000000)\n"
         "element.helper_kind = 0x00000001\n"
         "element.helper_image_path = $T/data/helpers/ZK1SG280LN2_0.rbf\n"
         "element.fw_source = $T/data.bin\n"
         "element.ccert_file = $T/root.vky\n"
         "element.qspi_cs = 0x00000002\n"
         "element.use_qspi_cs = 1\n"
         "element.alias_l1 = 1\n" +
             HELPER_PAGE},

        {"helper_image_fuse",
         bitstream_setup("<path fw_source=\"$T/data.bin\" ccert_file=\"$T/root.vky\">$T/top.sof</path>",
                         "<output_file type=\"HELPER_RBF_CMD\" name=\"out\" directory=\"$T\" device=\"ZK1SG280LN2\" "
                         "subtype=\"FUSE\"><file_options file_system_s_addr=\"0x00100000\" "
                         "file_system_size=\"0x00080000\"/></output_file>"),
         "ccf.set_passive_prog_mode(20)\n"
         "ccf.set_hlpr_device(ZK1SG280LN2)\n"
         "element.get_helper_filename(ZK1SG280LN2, 0, 0x00000002)\n"
         "element.helper_kind = 0x00000002\n"
         "element.helper_image_path = $T/data/helpers/ZK1SG280LN2_2.rbf\n"
         "element.fw_source = $T/data.bin\n"
         "element.ccert_file = $T/root.vky\n"
         "element.qspi_cs = 0x00000000\n"
         "element.use_qspi_cs = 0\n"
         "element.alias_l1 = 0\n" +
             HELPER_PAGE +
             "options.file_system_start_address = 0x00100000\n"
             "options.file_system_size = 0x00080000\n"},

        {"cvp_with_hps", bitstream_setup("<path>$T/cvp.sof</path>", SOF_RBF_OUTPUT),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/cvp.sof") + plain_properties(0, 0) +
             "options.rbf = 1\n"
             "ccf.set_output_file($T/out.rbf)\n"
             "element.set_cvp_pcie_enabled_flag(1)\n"
             "ccf.cvp_flag = 1\n"
             "element.support_hps_iocsr(1, 1)\n"
             "ccf.hps_iocsr_flag = 1\n",
         true},

        {"pr_mask_inside_a_partition",
         "<zyd version=\"1\">\n"
         "<settings mode=\"ASX4\"/>\n"
         "<bitstreams><bitstream id=\"Bitstream_1\"><path signing=\"ON\" signing_pem_file=\"$T/sign.pem\">"
         "$T/mask.pmsf</path></bitstream></bitstreams>\n"
         "<assignments><assignment partition_id=\"P1\"><bitstream_id>Bitstream_1</bitstream_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">"
         "<partition id=\"P1\" s_addr=\"0x00100000\" e_addr=\"0x001FFFFF\"/></flash_device></flash_devices>\n"
         "<output_files><output_file type=\"POF\" name=\"out\" directory=\"$T\">"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(13)\n" + FLASH_DEVICE_START +
             "ccf.set_width(0x00000001)\n"
             "ccf.add_pr_sof_file($T/mask.pmsf, 0xFFFFFFFF, 1, 0x00100000, 0x001FFFFF, P1)\n"
             "options.pof = 1\n"
             "ccf.set_output_file($T/out.pof)\n"},

        {"pr_mask_without_a_partition",
         bitstream_setup("<path compression=\"true\" seu_recovery=\"true\" smsf_file=\"$T/data.bin\" signing=\"PEM\" "
                         "signing_pem_file=\"$T/sign.pem\" sign_later=\"true\" vek_file=\"$T/key.vek\" "
                         "password=\"$T/pass.txt\" finalize_encryption_later=\"true\">$T/mask.pmsf</path>",
                         SOF_RBF_OUTPUT),
         "ccf.set_passive_prog_mode(20)\n"
         "ccf.set_width(0x00000001)\n"
         "ccf.set_n_pages(0x00000001)\n"
         "pr.read_pmsf_file($T/mask.pmsf, 1, 0, 1, $T/data.bin, null)\n"
         "ccf.set_signing_tool({1, 0, $T/sign.pem, , , }, 0x00000000, 0x00000000, 0x00000000)\n"
         "ccf.set_signing_tool({0, 1, , , , }, 0x00000000, 0x00000000, 0x00000000)\n"
         "ccf.set_vek_path($T/key.vek, 0x00000000, 0x00000000, 0x00000000)\n"
         "ccf.set_password_path($T/pass.txt, 0x00000000, 0x00000000, 0x00000000)\n"
         "ccf.set_finalize_encryption_later(1, 0x00000000, 0x00000000, 0x00000000)\n"
         "options.rbf = 1\n"
         "ccf.set_output_file($T/out.rbf)\n"},

        {"encrypted_image_with_two_key_files",
         bitstream_setup("<path encryption=\"true\" non_volatile_key=\"true\" key_file1=\"$T/keys1.txt\" key1=\"k1\" "
                         "key_file2=\"$T/keys2.txt\" key2=\"k2\" security_opt_no_jtag=\"1\" security_opt_secure=\"3\" "
                         "signing=\"PEM\" signing_pem_file=\"$T/sign.pem\" vky_file=\"$T/root.vky\">$T/enc.sof</path>",
                         SOF_RBF_OUTPUT),
         "ccf.set_passive_prog_mode(20)\n" + single_page("$T/enc.sof") +
             "element.encryption_marker = 0x00000001\n"
             "element.key_length = 0x00000080\n"
             "ccf.set_volatile_encryption(1, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_keyf1_path($T/keys1.txt, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_keyf2_path($T/keys2.txt, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_key1_id(k1, 0x00000000, 0x00000000, 0x00000000)\n" +
             key_characters("key1", 32) + "ccf.set_key2_id(k2, 0x00000000, 0x00000000, 0x00000000)\n" +
             key_characters("key2", 32) +
             "ccf.set_vcrypt_security_opt(0, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(1, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(2, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(3, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(4, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(5, 0x00000001, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(6, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(7, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(8, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(9, 0x00000000, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_vcrypt_security_opt(10, 0x00000003, 0x00000000, 0x00000000, 0x00000000)\n"
             "ccf.set_signing_tool({1, 0, $T/sign.pem, , , }, 0x00000000, 0x00000000, 0x00000000)\n"
             "element.vky_file_path = $T/root.vky\n" +
             plain_properties(0, 0) +
             "options.rbf = 1\n"
             "ccf.set_output_file($T/out.rbf)\n"},

        {"hex_and_rbf_raw_files_in_an_mbr_partition",
         "<zyd version=\"1\">\n"
         "<raw_files><raw_file type=\"HEX\" id=\"Raw_1\" bitswap=\"true\">$T/data.hex</raw_file>"
         "<raw_file type=\"RBF\" id=\"Raw_2\">$T/data.bin</raw_file></raw_files>\n"
         "<assignments><assignment partition_id=\"P1\"><raw_file_id>Raw_1</raw_file_id><raw_file_id>Raw_2</raw_file_id>"
         "</assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">"
         "<mbr id=\"PARTITION_A2 (CONFIG)\" type=\"0xA2\" s_addr=\"0x00008000\" e_addr=\"0x00FE7FFF\">"
         "<partition id=\"P1\" s_addr=\"0x00200000\" e_addr=\"0x002FFFFF\"/></mbr></flash_device></flash_devices>\n"
         "<output_files><output_file type=\"RPD\" name=\"out\" directory=\"$T\">"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(20)\n" + FLASH_DEVICE_START +
             "ccf.add_hex_file({$T/data.hex, P1, 0x00208000, 0x00307FFF, 0, 0}, 0xFFFFFFFF, 0x00208000, 0x00307FFF)\n"
             "ccf.add_rbf_file({$T/data.bin, P1, 0x00208000, 0x00307FFF, 0, 1}, 0xFFFFFFFF, 0x00208000, 0x00307FFF)\n"
             "ccf.add_cmf_data(0x00000000)\n"
             "ccf.add_mbr(0xFFFFFFFF, {PARTITION_A2 (CONFIG), 14, 0x00008000, 0x00FE7FFF, 0x00FE0000, null, 0x00000000, 0x00000000})\n"
             "options.rpd = 1\n"
             "ccf.set_output_file($T/out.rpd)\n"},

        {"puf_with_wkey",
         "<zyd version=\"1\">\n"
         "<raw_files><raw_file type=\"HEX\" id=\"Raw_1\">$T/data.hex</raw_file>"
         "<raw_file type=\"PUF\" id=\"Raw_2\">$T/a.puf</raw_file>"
         "<raw_file type=\"WKEY\" id=\"Raw_3\" uds_puf=\"true\">$T/b.wkey</raw_file></raw_files>\n"
         "<assignments><assignment partition_id=\"PUF\"><raw_file_id>Raw_2</raw_file_id><raw_file_id>Raw_1</raw_file_id>"
         "<raw_file_id>Raw_3</raw_file_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">"
         "<partition id=\"PUF\" reserved=\"true\" s_addr=\"auto\" e_addr=\"auto\" size=\"65536\"/>"
         "</flash_device></flash_devices>\n"
         "<output_files><output_file type=\"RPD\" name=\"out\" directory=\"$T\">"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n",
         "ccf.set_passive_prog_mode(20)\n" + FLASH_DEVICE_START +
             "ccf.add_hex_file({$T/data.hex, PUF, 0x00000000, 0x00000000, 1, 1}, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF)\n"
             "ccf.add_partition(0xFFFFFFFF, {PUF, 11, 0, 0x00000000, 0xFFFFFFFF, 0x00010000, "
             "[{1, $T/a.puf}, {3, $T/b.wkey}]})\n"
             "options.rpd = 1\n"
             "ccf.set_output_file($T/out.rpd)\n"},

        {"hps_boot_loader_embedded",
         bitstream_setup("<path hps_path=\"$T/boot.hex\">$T/top.sof</path>", SOF_RBF_OUTPUT),
         "ccf.set_passive_prog_mode(20)\n"
         "ccf.set_width(0x00000001)\n"
         "ccf.set_n_pages(0x00000001)\n"
         "bitasm.embedded_bootloader_into_sof($T/top.sof, $T/top_hps_auto.sof, $T/boot.hex)\n"
         "ccf.add_sof_file($T/top_hps_auto.sof, 0x00000000, 0x00000000, 0x00000000, {0, 0, 0, , , , 0, })\n"
         "ccf.set_page_number(0x00000000, 0x00000000)\n" +
             plain_properties(0, 0) +
             "options.rbf = 1\n"
             "ccf.set_output_file($T/out.rbf)\n"},
    };
}
} // namespace convert_test

#endif
