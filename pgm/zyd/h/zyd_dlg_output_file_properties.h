// The output-file properties dialog: the file options of one output file or secondary file of the
// serial vector format (24), hexadecimal (2), raw programming data (8, 26) or secondary raw
// programming data (21) type. It reads the options from the setup model and never writes it; the
// caller writes get_params() after OK.
#ifndef ZYD_DLG_OUTPUT_FILE_PROPERTIES_H
#define ZYD_DLG_OUTPUT_FILE_PROPERTIES_H

#include <memory>

#include "bfcq_widgets.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_FILE_OPTIONS;
class PGM_COMMON_XML_ZYD_ZYD;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class ZYD_PROPERTY_BROWSER;

class ZYD_DLG_OUTPUT_FILE_PROPERTIES : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    // The types are the tree node's and its two ancestors' (34 for a missing one). The cache may
    // be empty; then no row is hidden for its family.
    ZYD_DLG_OUTPUT_FILE_PROPERTIES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> model,
                                   std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, ZYD_FILE_TYPE file_type,
                                   ZYD_FILE_TYPE parent_file_type, ZYD_FILE_TYPE grandparent_file_type,
                                   QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The output-file parameters of the edited options, type first.
    ZYD_FILE_ASSISTANT::PARAMS get_params() const;
    // The ids of all rows, hidden ones included, ascending.
    std::vector<std::uint32_t> get_all_properties() const;
    // The options element shown: of the output file, or of the secondary file under it.
    PGM_COMMON_XML_ZYD_FILE_OPTIONS* get_file_options_element() const;

public slots:
    void update_svf_ok_button();
    void update_hex_ok_button();

private:
    void add_rows();
    void filter_properties();
    bool is_shown(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const;
    void init_svf();
    void init_hex();
    void init_rpd();
    void init_sec_rpd();
    void update_ok_button(const QLineEdit* required, std::initializer_list<const QComboBox*> combos);
    ZYD_FILE_ASSISTANT::PARAMS make_svf_params() const;
    ZYD_FILE_ASSISTANT::PARAMS make_hex_params() const;
    ZYD_FILE_ASSISTANT::PARAMS make_rpd_params() const;
    ZYD_FILE_ASSISTANT::PARAMS make_sec_rpd_params() const;
    QComboBox* combo(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const;
    QLineEdit* line_edit(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const;

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    ZYD_FILE_TYPE m_grandparent_file_type;
    ZYD_FILE_TYPE m_parent_file_type;
    ZYD_FILE_TYPE m_file_type;
    ZYD_PROPERTY_BROWSER* m_properties = nullptr;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
