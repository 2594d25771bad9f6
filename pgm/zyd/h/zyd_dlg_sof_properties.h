// The input-file properties dialog: the settings of one SRAM object file of a bitstream, or of one
// raw data file, as rows of a property grid. Which rows are shown follows the setup database's
// rules for each parameter and the file's device, kind and the setup's output types; rows enable
// and disable each other through the database's dependent and exclusive parameters. Whenever the
// security settings are shown, OK waits for the acknowledgement of a disclaimer. The dialog never
// reads or writes the setup model: the caller hands the stored values in and takes them back.
#ifndef ZYD_DLG_SOF_PROPERTIES_H
#define ZYD_DLG_SOF_PROPERTIES_H

#include <cstdint>
#include <vector>

#include "bfcq_widgets.h"
#include "fio_types.h"
#include "pgm_common_xml_enum.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"
#include "zyd_property_browser.h"

class PGM_DEVICE;
class QCheckBox;
class QDialogButtonBox;
class QTextEdit;
class QVBoxLayout;

class ZYD_DLG_SOF_PROPERTIES : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

    // The device of the bitstream (null for a raw file), the file's kind and the output types.
    ZYD_DLG_SOF_PROPERTIES(const PGM_DEVICE* device, FIO_FILE_TYPE input_file_type,
                           std::vector<ZYD_FILE_TYPE> output_file_types, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = {});

    // The shown rows, ascending.
    std::vector<std::uint32_t> get_property_ids() const;
    // One pair per shown row, ascending, disabled ones included: the key row gives the chosen
    // key's name, never its value.
    PARAMS get_property_values() const;
    // Fills the rows in list order. Stored keys and key files are never shown: their pairs are
    // skipped. The identity pairs of the caller's list have no row and are passed over.
    void set_property_values(const PARAMS& values);
    // Settles the enabled state of every row that depends on another from the parents' values;
    // running it again changes nothing.
    void check_dependent_properties();

public slots:
    void on_change_bool_property(int index);
    void on_change_combo_property(int index);
    void on_change_file_edit_property(const QString& value);
    void on_change_line_edit_property(const QString& value);
    void on_change_key_edit_property(const QString& value);
    void on_change_check_property(int check_state);
    void on_change_legal_checkbox();

private:
    using PROPERTY = ZYD_PROPERTY_BROWSER::PROPERTY;

    bool build_groups();
    void filter_property();
    bool is_shown_for_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const;
    void add_legal_block();
    void connect_property_signal();
    // Whether a parent row counts as on for the child; false after a reported internal error.
    bool is_parent_on(std::uint32_t child, const PROPERTY& parent, bool& on) const;
    void check_dependent_property(std::uint32_t parent, bool on);
    void check_combo_dependent_property(std::uint32_t parent, PGM_COMMON_XML_ENUM value);
    void check_exclusive_property(std::uint32_t parent, bool on);
    // The row of the editor that sent the running slot's signal; NO_ID after a reported error.
    std::uint32_t sender_id() const;
    PGM_COMMON_XML_ENUM combo_value(std::uint32_t id) const;
    void enable_ok();

    const PGM_DEVICE* m_device;
    FIO_FILE_TYPE m_input_file_type;
    std::vector<ZYD_FILE_TYPE> m_output_file_types;
    ZYD_PROPERTY_BROWSER* m_properties = nullptr;
    QCheckBox* m_legal_checkbox = nullptr;
    QTextEdit* m_legal_text = nullptr;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
