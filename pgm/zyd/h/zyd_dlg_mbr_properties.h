// The dialog that adds or edits one MBR entry of a flash device: its name, partition type, the
// raw file that fills it and its start and end address. It reads the setup model and never
// writes it; the opener reads the getters after Accepted.
#ifndef ZYD_DLG_MBR_PROPERTIES_H
#define ZYD_DLG_MBR_PROPERTIES_H

#include <cstdint>
#include <memory>
#include <string>

#include "bfcq_widgets.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_ZYD;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;

class ZYD_DLG_MBR_PROPERTIES : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    enum DLG_TYPE : std::uint32_t
    {
        ADD = 0,
        EDIT = 1,
    };

    // An add dialog gets an empty id and type; an edit dialog the entry's own.
    ZYD_DLG_MBR_PROPERTIES(DLG_TYPE type, std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                           std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, const std::string& mbr_id,
                           const std::string& mbr_type, const std::string& flash_device_id, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = {});
    ~ZYD_DLG_MBR_PROPERTIES() override;

    void set_input_file(const PGM_COMMON_XML_ELEMENT* element);
    PGM_COMMON_XML_ELEMENT* get_input_file() const;
    // "0x%08X" of the fields; an empty type stays empty.
    std::string get_start_address() const;
    std::string get_end_address() const;
    std::string get_name() const;
    std::string get_type() const;

public slots:
    void update_ok_button();
    void validate_and_close();

private:
    void populate_input_file_combo();
    void set_initial_address();
    void filter_options();

    DLG_TYPE m_dlg_type;
    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache; // held for the dialog's life, not read
    std::string m_mbr_id;
    std::string m_mbr_type;
    std::string m_flash_device_id;
    // The addresses the fields were opened on, which their getters return while unchanged.
    std::string m_stored_start;
    std::string m_stored_end;
    QFormLayout* m_form_layout = nullptr;
    QLineEdit* m_name_edit = nullptr;
    BFCQ_HEX_EDIT* m_type_edit = nullptr;
    QFormLayout* m_address_form_layout = nullptr;
    QGroupBox* m_address_group = nullptr;
    BFCQ_HEX_EDIT* m_start_addr_edit = nullptr;
    BFCQ_HEX_EDIT* m_end_addr_edit = nullptr;
    QComboBox* m_input_file_combo = nullptr;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
