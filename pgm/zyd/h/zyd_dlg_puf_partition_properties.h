// The dialog that chooses the raw files of a PUF partition: a PUF file, its wrapped-key file, a
// UDS PUF file and its UDS wrapped-key file. It never writes the setup model; the opener reads
// the chosen raw-file ids after Accepted.
#ifndef ZYD_DLG_PUF_PARTITION_PROPERTIES_H
#define ZYD_DLG_PUF_PARTITION_PROPERTIES_H

#include <memory>
#include <string>
#include <vector>

#include "bfcq_widgets.h"

class PGM_COMMON_XML_ZYD_ZYD;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;

class ZYD_DLG_PUF_PARTITION_PROPERTIES : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    ZYD_DLG_PUF_PARTITION_PROPERTIES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, const std::string& partition_id,
                                     QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ZYD_DLG_PUF_PARTITION_PROPERTIES() override;

    // The ids of the raw files the lists show, in the order PUF, UDS PUF, WKEY, UDS WKEY; a list
    // showing "None" adds none, a switched-off list still adds its file.
    std::vector<std::string> get_selected_files_id() const;

public slots:
    void update_wkey_file_combo(int index);
    void update_uds_wkey_file_combo(int index);

private:
    void populate_puf_file_combo();
    void populate_wkey_file_combo();
    void populate_uds_puf_file_combo();
    void populate_uds_wkey_file_combo();
    // Switches a wrapped-key list by what its PUF list shows at index.
    void follow_puf_file_combo(const QComboBox* puf_combo, int index, QComboBox* wkey_combo);

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::string m_partition_id;
    QFormLayout* m_form_layout = nullptr;
    QLineEdit* m_name_edit = nullptr;
    QComboBox* m_puf_file_combo = nullptr;
    QComboBox* m_wkey_file_combo = nullptr;
    QComboBox* m_uds_puf_file_combo = nullptr;
    QComboBox* m_uds_wkey_file_combo = nullptr;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
