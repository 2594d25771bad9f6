// The Input Files tab: the tree of bitstreams, their images and the raw data files, with the
// buttons that add, remove and edit them. It chooses files with the framework's file dialog,
// runs the input-file properties dialog and writes its result back through the tree.
#ifndef ZYD_TAB_INPUT_FILES_H
#define ZYD_TAB_INPUT_FILES_H

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

#include "fio_path.h"
#include "fio_types.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_PATH;
class PGM_COMMON_XML_ZYD_RAW_FILE;
class PGM_COMMON_XML_ZYD_ZYD;
class QPushButton;
class ZYD_TREE_INPUT_FILES;

// The file types that count as bitstream images (76, 77, 83, 86); every other type is raw data.
bool is_bitstream_file_type(FIO_FILE_TYPE type);

class ZYD_TAB_INPUT_FILES : public QWidget
{
    Q_OBJECT

public:
    ZYD_TAB_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                        QWidget* parent, Qt::WindowFlags flags);

    // Keeps the new setup model and hands it to the tree; refresh follows.
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    void refresh();
    // Removes every bitstream, then every raw file.
    void reset();

signals:
    void input_files_changed();
    void device_changed(const QString& device_name);

public slots:
    void add_bitstream();
    void add_raw_data();
    void add_file();
    void remove();
    void properties();
    void update_input_file_types();
    void update_add_file_button_visible();
    void update_buttons();

private:
    // The first file chosen in the framework's file dialog; false when cancelled.
    bool choose_file(const QString& title, const QStringList& filters, FIO_PATH& file);
    // The filters of the allowed types that are bitstream images (or that are not).
    QStringList allowed_type_filters(bool bitstream_images) const;
    // Whether the user wants an item removed with its children.
    bool confirm_removal() const;
    bool is_properties_enabled(const PGM_COMMON_XML_ELEMENT* element) const;
    void image_properties(PGM_COMMON_XML_ZYD_PATH* image);
    void raw_file_properties(PGM_COMMON_XML_ZYD_RAW_FILE* raw_file);

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    std::vector<FIO_FILE_TYPE> m_input_file_types; // those every chosen output type accepts
    ZYD_TREE_INPUT_FILES* m_input_file_tree = nullptr;
    QPushButton* m_add_bitstream_button = nullptr;
    QPushButton* m_add_raw_data_button = nullptr;
    QPushButton* m_add_file_button = nullptr;
    QPushButton* m_remove_button = nullptr;
    QPushButton* m_properties_button = nullptr;
};

#endif
