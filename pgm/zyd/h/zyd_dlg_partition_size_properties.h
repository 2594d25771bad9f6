// The dialog that sets the one size of a flash device's SPT and CPB partitions: 32 KiB or
// 64 KiB, or the size it already has when that is neither.
#ifndef ZYD_DLG_PARTITION_SIZE_PROPERTIES_H
#define ZYD_DLG_PARTITION_SIZE_PROPERTIES_H

#include <memory>
#include <string>

#include "bfcq_widgets.h"

class PGM_COMMON_XML_ZYD_ZYD;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;

class ZYD_DLG_PARTITION_SIZE_PROPERTIES : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    ZYD_DLG_PARTITION_SIZE_PROPERTIES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, const std::string& partition_name,
                                      QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ZYD_DLG_PARTITION_SIZE_PROPERTIES() override;

    // Selects the last size item of that many bytes. A size the list does not offer becomes an
    // item of its own, so OK keeps it; 0 (no stored size) selects the first item.
    void set_partition_size(unsigned size);
    // The current item's size in bytes; 0 with no current item.
    unsigned get_partition_size() const;

private:
    void populate_input_size_combo();

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd; // held for the dialog's life, not read
    std::string m_partition_name;
    QLineEdit* m_name_edit = nullptr;
    QComboBox* m_input_size_combo = nullptr;
    QFormLayout* m_form_layout = nullptr;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
