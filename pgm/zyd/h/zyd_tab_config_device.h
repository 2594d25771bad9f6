// The Configuration Device tab: the flash devices of the setup with their partitions, MBR
// entries and file-system partition in a tree, the buttons that add, edit and remove them, the
// internal-flash device options of the one family that has them, and the flash loader some
// output types need. Its edits reach the setup model through the tree, except the flash loader
// (set through the setup assistant) and the size of the SPT and CPB partitions (written directly).
#ifndef ZYD_TAB_CONFIG_DEVICE_H
#define ZYD_TAB_CONFIG_DEVICE_H

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "fio_types.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_FLASH_DEVICE;
class PGM_COMMON_XML_ZYD_MBR;
class PGM_COMMON_XML_ZYD_PARTITION;
class PGM_COMMON_XML_ZYD_ZYD;
class QLineEdit;
class QPushButton;
class ZYD_TREE_CONFIG_DEVICE;

class ZYD_TAB_CONFIG_DEVICE : public QWidget
{
    Q_OBJECT

public:
    // Where a partition lies: its flash device and, for a partition inside an MBR entry, that entry.
    struct PLACE
    {
        PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = nullptr;
        PGM_COMMON_XML_ZYD_MBR* mbr = nullptr;
    };

    ZYD_TAB_CONFIG_DEVICE(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                          QWidget* parent, Qt::WindowFlags flags);
    ~ZYD_TAB_CONFIG_DEVICE() override;

    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    void refresh();
    // Removes every flash device and the flash loader.
    void reset();

public slots:
    void add_device();
    void add_partition();
    void add_filesystem();
    void edit();
    void remove();
    void select_flash_loader();
    // In the internal-flash family the flash device is the input images' device: a new device
    // name of the cache replaces it.
    void update_device(const QString& device_name);
    void update_buttons();
    void update_flash_loader();

signals:
    void config_device_changed();
    void partition_changed();
    void flash_loader_changed();

private:
    // The file kind of the setup's first input image; 0 without one.
    FIO_FILE_TYPE get_bitstream_file_type() const;
    // The element behind the tree's current index; null for none.
    PGM_COMMON_XML_ELEMENT* current_element() const;
    void add_device_from_chooser(PGMIO_CONFIG_SCHEME mode);
    void add_device_named(const std::string& device_name);
    void edit_flash_device(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device);
    void update_flash_device_buttons(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device);
    void update_partition_buttons(const PGM_COMMON_XML_ZYD_PARTITION* partition);
    void set_element_buttons(bool add_partition, bool add_filesystem, bool edit, bool remove);

    // Partition and MBR editing.
    void add_partition(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device);
    void add_mbr(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device);
    void add_mbr_partition(PGM_COMMON_XML_ZYD_MBR* mbr);
    void edit_mbr(PGM_COMMON_XML_ZYD_MBR* mbr);
    void edit_partition(PGM_COMMON_XML_ZYD_PARTITION* partition);
    void edit_ufm_partition(PGM_COMMON_XML_ZYD_PARTITION* partition);
    void edit_puf_partition(PGM_COMMON_XML_ZYD_PARTITION* partition);
    void edit_size_partition(PGM_COMMON_XML_ZYD_PARTITION* partition);
    void edit_file_system_partition(PGM_COMMON_XML_ZYD_PARTITION* partition);
    void edit_mbr_partition(PGM_COMMON_XML_ZYD_PARTITION* partition);
    void edit_generic_partition(PGM_COMMON_XML_ZYD_PARTITION* partition);
    // The partition dialog of the type on a partition at its place; the result goes to the tree.
    void edit_in_partition_dialog(PGM_COMMON_XML_ZYD_PARTITION* partition, const PLACE& place, std::uint32_t type);
    std::string get_unique_partition_id(const std::vector<PGM_COMMON_XML_ZYD_PARTITION*>& partitions) const;
    // The id of a chosen input; false, after the check's sentence was shown, for a bitstream
    // whose first image is no sound boot-information image when it goes into BOOT_INFO.
    bool get_input_file_id(std::string& id, PGM_COMMON_XML_ELEMENT* input, const std::string& partition_id);
    // The input a partition takes its data from now: its bitstream, else its first raw file.
    PGM_COMMON_XML_ELEMENT* current_input_of(const std::string& partition_id, bool raw_files_only) const;
    // The density of the tree's first flash device, with the debug line that names it.
    std::uint64_t first_flash_density() const;

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    ZYD_TREE_CONFIG_DEVICE* m_config_device_tree = nullptr;
    QPushButton* m_add_device_button = nullptr;
    QPushButton* m_add_partition_button = nullptr;
    QPushButton* m_add_filesystem_button = nullptr;
    QPushButton* m_edit_button = nullptr;
    QPushButton* m_remove_button = nullptr;
    QPushButton* m_select_button = nullptr;
    QLineEdit* m_flash_loader_edit = nullptr;
};

#endif
