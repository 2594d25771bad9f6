// The command-line program velmora_zyd: one framework object that collects the command line
// (mode flags, file arguments, translated -o options) and runs the chosen mode in execute.
//
// The object is the single instance(); tests build fresh objects through
// ZYD_CMD_FRAMEWORK_TEST_ACCESS. The program is single-threaded.
#ifndef ZYD_CMD_H
#define ZYD_CMD_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fio_path.h"
#include "fio_types.h"
#include "pgm_common_xml_zyd_enum.h"
#include "pgmio_config_scheme.h"
#include "vexe_framework.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"

class PGM_COMMON_XML_ZYD_ZYD;
class PGM_DEVICE;
struct ZYD_UTIL_MBR_INFO;

class ZYD_CMD_FRAMEWORK : public VEXE_FRAMEWORK
{
public:
    using OPTION_ENTRY = std::pair<PGM_COMMON_XML_ZYD_CMD_OPT_ENUM, ZYD_FILE_ASSISTANT::PARAMS>;

    static ZYD_CMD_FRAMEWORK& instance();

    ~ZYD_CMD_FRAMEWORK() override;
    ZYD_CMD_FRAMEWORK(const ZYD_CMD_FRAMEWORK&) = delete;
    ZYD_CMD_FRAMEWORK& operator=(const ZYD_CMD_FRAMEWORK&) = delete;

    const char* get_exe_name() const override;
    const char* get_app_name() const override;
    const char* get_dbg_name() const override;
    const char* const* get_usages() const override;
    bool allows_tcl() const override;
    bool process_file_argument(const char* argument) override;
    bool post_check_arguments() override;
    bool is_tcl_mode() const override;
    // Script and worker modes are refused: an internal error, and nothing else happens.
    void set_tcl_mode() override;
    bool create_facade() override;
    bool initialize_databases() override;
    void initialize_echowire() override;
    bool execute() override;
    bool write_reports(bool result, const char* report_file) override;
    bool write_databases(bool result) override;
    void cleanup_echowire() override;
    bool release_databases() override;
    bool is_grunt_mode() const override;
    void set_grunt_mode() override;

    // File arguments and setup files.
    void add_zyd(const char* path);
    bool load_zyds();
    bool is_file_conversion_option();
    bool contain_exclusive_options();

    // Option translation: each "param=value" text or option-file line becomes (parameter, value)
    // pairs filed by option group in m_options and recorded in m_option_check_list. Every failure
    // posts one INVALID_OPTIONS sentence and returns false.
    bool collect_options(std::string text);
    static bool extract_option_value(const std::string& text, std::string& name, std::string& value);
    bool parse_option_file(FIO_PATH path);
    bool add_option_check_list(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    bool set_option_check_list(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    // False, after posting, when a given option was not used or rsu_boot clashes with another.
    bool check_option_check_list();

    // Info and list modes.
    bool show_file_info();
    void list_options();
    // One table entry: the option padded to 36 columns, the description wrapped at column 80.
    // Empty texts are an internal error and give "".
    static std::string format_option_string(std::string option, std::string description);
    static std::string list_input_file_types(ZYD_FILE_TYPE type);

    // Building the model from the input and output files.
    bool set_input_file();
    void find_option(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, ZYD_FILE_ASSISTANT::PARAMS& params);
    bool find_param(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option, PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param,
                    ZYD_FILE_ASSISTANT::PARAM& pair);
    bool set_option(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM option);
    bool set_output_files();
    bool update_output_file_type(ZYD_FILE_TYPE& type);
    // False, after posting, when two secondary files of one type have two names.
    bool secondary_types_differ();

private:
    ZYD_CMD_FRAMEWORK() = default;

    // Steps of execute in a conversion mode.
    bool convert();
    bool build_model();
    bool validate_and_generate(bool& may_save);
    bool forced_save();
    // False, after posting, when a file the run writes (with the --save target when saving)
    // would replace one it reads or another it writes.
    bool run_files_are_free(bool saving);
    // Steps of set_input_file.
    bool set_placeholder_input();
    bool precheck_input();
    bool set_input_list();
    bool set_bitstream_list(FIO_EXTENSION_TYPE piece_kind, std::size_t max_pieces);
    bool set_cert_list();
    // Steps of set_output_files.
    bool output_option_is_on(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param);
    ZYD_FILE_TYPE refined_output_type(ZYD_FILE_TYPE type);
    bool set_output_file_element(ZYD_FILE_TYPE type, const std::string& type_text, bool in_configuration_device);
    bool set_secondary_file_element(ZYD_FILE_TYPE type, const std::string& type_text, const FIO_PATH& secondary);
    bool set_configuration_device(ZYD_FILE_TYPE type);
    bool set_reserved_mbrs(const std::vector<ZYD_UTIL_MBR_INFO>& mbrs, const std::string& partition);
    bool set_reserved_partitions(PGMIO_CONFIG_SCHEME scheme, std::string& partition);

    friend struct ZYD_CMD_FRAMEWORK_TEST_ACCESS;
    friend bool zyd_save_settings_file(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_get_convert(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_info(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_list_options(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_get_options(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_create_helper_image(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_check_image_integrity(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_create_compact_certificate(ACF_VARIABLE_TYPE_ENUM, const char*);
    friend bool zyd_create_provision_image(ACF_VARIABLE_TYPE_ENUM, const char*);

    bool m_list = false;
    bool m_convert = false;
    bool m_helper_image = false;
    bool m_check_integrity = false;
    bool m_info = false;
    bool m_ccert = false;
    bool m_provision_image = false;
    FIO_PATH m_save_file;
    FIO_PATH m_input_file;
    FIO_PATH m_output_file;
    std::vector<FIO_PATH> m_secondary_files;
    std::vector<FIO_PATH> m_zyd_files;
    std::vector<FIO_PATH> m_option_files; // every option file read
    std::vector<OPTION_ENTRY> m_options;
    std::map<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, bool> m_option_check_list;
    PGM_COMMON_XML_ZYD_ZYD* m_zyd = nullptr;
    std::string m_bitstream_id = "Bitstream_1";
    std::string m_flash_device_id = "Flash_Device_1";
    std::string m_partition_id = "P1";
    std::string m_default_input_file = "input_auto.sof";
    PGMIO_CONFIG_SCHEME m_config_scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    const PGM_DEVICE* m_device = nullptr;
    std::string m_config_device;
};

// The option callbacks of zyd_option_def; each reaches the object through instance().
bool zyd_save_settings_file(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_get_convert(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_info(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_list_options(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_get_options(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_create_helper_image(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_check_image_integrity(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_create_compact_certificate(ACF_VARIABLE_TYPE_ENUM type, const char* value);
bool zyd_create_provision_image(ACF_VARIABLE_TYPE_ENUM type, const char* value);

// The program's option table: nine rows and the all-zero end row.
extern const VEXE_OPTION_DEFINITION zyd_option_def[];

int zyd_cmd_main(int argc, const char** argv);

#endif
