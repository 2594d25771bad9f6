// The Output Files tab: the output directory and base name all output files share, the tree of
// output-file types to generate, and the Edit button that opens the selected type's options.
#ifndef ZYD_TAB_OUTPUT_FILES_H
#define ZYD_TAB_OUTPUT_FILES_H

#include <QWidget>

#include <memory>
#include <string>

#include "pgmio_config_scheme.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_ZYD;
class QLineEdit;
class QPushButton;
class ZYD_TREE_OUTPUT_FILES;

class ZYD_TAB_OUTPUT_FILES : public QWidget
{
    Q_OBJECT

public:
    ZYD_TAB_OUTPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                         QWidget* parent, Qt::WindowFlags flags);

    // Keeps the new setup model and hands it to the tree; refresh follows.
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    // Shows the first output file's name and directory (or the defaults), then rebuilds the tree.
    void refresh();
    // Disables the Edit button.
    void reset();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void directory_changed(const QString& directory);
    void output_file_check_state_changed();
    // The base name in the Name field changed (after the tree took it).
    void output_file_name_changed();

public slots:
    // Rebuilds the tree when the mode really changed.
    void refresh_output_file_tree(PGMIO_CONFIG_SCHEME mode, bool mode_really_changed);
    void set_directory(const QString& directory);
    void browse_directory();
    void update_edit_button();
    void edit();

private:
    void refresh_tree();

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    QLineEdit* m_name_edit = nullptr;
    QLineEdit* m_directory_edit = nullptr;
    QPushButton* m_browse_button = nullptr;
    ZYD_TREE_OUTPUT_FILES* m_file_type_tree = nullptr;
    QPushButton* m_edit_button = nullptr;
};

#endif
