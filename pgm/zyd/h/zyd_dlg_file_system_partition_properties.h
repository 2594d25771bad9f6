// The dialog that adds or edits the file-system partition of a flash device: the ZIP archive
// that fills it and where it lies (chosen by the writer, from a given start, or at the top of the
// flash), with its size in whole MiB. Its name is fixed by the opener. It never writes the setup
// model; the opener reads the getters after Accepted.
#ifndef ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES_H
#define ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES_H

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
class QSpinBox;

class ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    enum DLG_TYPE : std::uint32_t
    {
        ADD = 0,
        EDIT = 1,
    };

    // flash_size_in_bytes: the flash device's density, 0 when the database does not list it.
    ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES(DLG_TYPE type, std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                             std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                                             const std::string& partition_id, const std::string& flash_device_id,
                                             std::uint64_t flash_size_in_bytes, QWidget* parent = nullptr,
                                             Qt::WindowFlags flags = {});
    ~ZYD_DLG_FILE_SYSTEM_PARTITION_PROPERTIES() override;

    void set_input_file(const PGM_COMMON_XML_ELEMENT* element);
    PGM_COMMON_XML_ELEMENT* get_input_file() const;
    // "auto", or "0x%08X" of the address the mode gives; an edit that changed neither mode,
    // start nor size gives the stored texts.
    std::string get_start_address() const;
    std::string get_end_address() const;
    std::string get_name() const;

public slots:
    void update_address_edits(int mode);
    void update_ok_button();
    // Accepts unless a partition from the given start would end beyond the flash or past 32 bits.
    void validate_and_close();

private:
    void populate_address_combo();
    void populate_input_file_combo();
    void set_initial_address();
    // The size field in bytes.
    std::uint64_t size_in_bytes() const;
    // The end a partition from the start field would have; false when the field holds no number.
    bool start_mode_end(std::uint64_t& end) const;
    // Whether the user left mode, start and size as the edited partition gave them.
    bool is_untouched() const;

    DLG_TYPE m_dlg_type;
    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache; // held for the dialog's life, not read
    std::string m_partition_id;
    std::string m_flash_device_id;
    std::uint64_t m_flash_size_in_bytes;
    // The stored addresses of the edited partition and the fields they gave.
    std::string m_stored_start;
    std::string m_stored_end;
    int m_initial_mode = -1;
    QString m_initial_start;
    int m_initial_size = 0;
    QFormLayout* m_form_layout = nullptr;
    QLineEdit* m_name_edit = nullptr;
    QFormLayout* m_address_form_layout = nullptr;
    QGroupBox* m_address_group = nullptr;
    QComboBox* m_address_mode_combo = nullptr;
    QSpinBox* m_size_edit = nullptr;
    BFCQ_HEX_EDIT* m_start_addr_edit = nullptr;
    QComboBox* m_input_file_combo = nullptr;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
