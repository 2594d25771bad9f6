// The dialog that adds or edits one flash partition: its name, its input, the page of a
// bitstream input and its address range. It reads the setup model and never writes it; the
// opener reads the getters after Accepted.
#ifndef ZYD_DLG_PARTITION_PROPERTIES_H
#define ZYD_DLG_PARTITION_PROPERTIES_H

#include <cstdint>
#include <memory>
#include <string>

#include "bfcq_widgets.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_PARTITION;
class PGM_COMMON_XML_ZYD_ZYD;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;

class ZYD_DLG_PARTITION_PROPERTIES : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    enum DLG_TYPE : std::uint32_t
    {
        ADD = 0,
        EDIT = 1,
        EDIT_UFM = 2,
        EDIT_CFM = 3,
        ADD_IN_MBR = 4,
        EDIT_IN_MBR = 5,
    };

    // partition_id is the edited partition's id, or the proposed id of a new one; mbr_id names
    // the enclosing MBR entry for ADD_IN_MBR and EDIT_IN_MBR, empty otherwise.
    ZYD_DLG_PARTITION_PROPERTIES(DLG_TYPE type, std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                 std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, const std::string& partition_id,
                                 const std::string& mbr_id, const std::string& flash_device_id,
                                 QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ZYD_DLG_PARTITION_PROPERTIES() override;

    // Selects the last input item holding the element, or item 0 when none does.
    void set_input_file(const PGM_COMMON_XML_ELEMENT* element);
    // The chosen input: a bitstream, a raw file or a CFM partition; null for "None".
    PGM_COMMON_XML_ELEMENT* get_input_file() const;
    // Whether the user chose an input item since set_input_file (also the one shown).
    bool input_file_chosen() const { return m_input_file_chosen; }
    // The chosen page; 0 when none is selected.
    int get_page() const;
    // "auto" where the address is left to the writer, else "0x%08X" of the field.
    std::string get_start_address() const;
    std::string get_end_address() const;
    std::string get_name() const;

public slots:
    void update_page_combo(int index);
    void update_address_edits(int mode);
    void update_ok_button();
    void validate_and_close();

private slots:
    void note_input_file_chosen(int index);

private:
    void populate_address_combo();
    void populate_input_file_combo();
    void populate_page_combo();
    void set_initial_address();
    void filter_options();
    // The edited partition (EDIT, EDIT_IN_MBR); null after the reported internal error.
    PGM_COMMON_XML_ZYD_PARTITION* edited_partition() const;

    DLG_TYPE m_dlg_type;
    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    std::string m_partition_id;
    std::string m_mbr_id;
    std::string m_flash_device_id;
    // The stored addresses, which the address getters return while their fields are unchanged.
    std::string m_stored_start;
    std::string m_stored_end;
    bool m_fixed_start = false;
    bool m_fixed_end = false;
    bool m_input_file_chosen = false;
    QFormLayout* m_form_layout = nullptr;
    QLineEdit* m_name_edit = nullptr;
    QFormLayout* m_address_form_layout = nullptr;
    QGroupBox* m_address_group = nullptr;
    QComboBox* m_address_mode_combo = nullptr;
    BFCQ_HEX_EDIT* m_start_addr_edit = nullptr;
    BFCQ_HEX_EDIT* m_end_addr_edit = nullptr;
    QComboBox* m_input_file_combo = nullptr;
    QComboBox* m_page_combo = nullptr;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
