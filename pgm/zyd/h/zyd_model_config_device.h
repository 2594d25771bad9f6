// The item model behind the Configuration Device tree: the flash devices of the setup model,
// under each its partitions and then its MBR entries, under each MBR entry its partitions. It
// keeps no rows of its own: an index carries the element its row shows, and every count, index
// and cell is read from the setup model when asked. Its operations add, change and remove flash
// devices, partitions and MBR entries through the setup assistant and announce the rows.
#ifndef ZYD_MODEL_CONFIG_DEVICE_H
#define ZYD_MODEL_CONFIG_DEVICE_H

#include <QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

#include "dset_jkq_dev_options_info.h"
#include "pgm_common_xml_enum.h"
#include "pgm_common_xml_zyd_enum.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_FLASH_DEVICE;
class PGM_COMMON_XML_ZYD_MBR;
class PGM_COMMON_XML_ZYD_PARTITION;
class PGM_COMMON_XML_ZYD_ZYD;

class ZYD_MODEL_CONFIG_DEVICE : public QAbstractItemModel
{
    Q_OBJECT

public:
    ZYD_MODEL_CONFIG_DEVICE(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                            QObject* parent);
    ~ZYD_MODEL_CONFIG_DEVICE() override;

    // ---- structure and display ----

    // Shows another setup model; views drop their indexes into the old one. The caller keeps the
    // old model alive until this returns, and calls refresh afterwards.
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    // Resets the model, then announces both changes.
    void refresh();
    // The Device text of a top-level row (the flash device's type); empty for no such row.
    std::string get_device(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // ---- adding ----

    // Adds a flash device of that type with the smallest free id "Flash_Device_N", links the
    // flash-bound output files to it and lays out the reserved MBR entries or partitions; the
    // new row. The flag is not read.
    int add_device(const std::string& device_name, bool flag);
    void add_partition(const std::string& id, bool reserved, const std::string& s_addr, const std::string& e_addr,
                       const std::string& input_id, const std::string& flash_device_id, unsigned size,
                       unsigned extra_space, bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page);
    // A new entry that is not reserved goes just before the last one, which stays last.
    void add_mbr(const std::string& id, const std::string& type, const std::string& s_addr, const std::string& e_addr,
                 const std::string& input_id, const std::string& flash_device_id);
    void add_mbr_partition(const std::string& id, bool reserved, const std::string& s_addr, const std::string& e_addr,
                           const std::string& input_id, const std::string& mbr_id, const std::string& flash_device_id,
                           unsigned size, unsigned extra_space, bool fixed_s_addr, bool fixed_e_addr, bool use_page,
                           unsigned page);

    // ---- updating and removing ----

    // Writes the internal-flash options of the record to the flash device.
    void update_device(const std::string& flash_device_id, const DSET_JKQ_DEV_OPTIONS_INFO& options);
    // Renames and edits a partition and rewrites its assignment; a fixed address is kept.
    void update_partition(const std::string& new_id, const std::string& s_addr, const std::string& e_addr,
                          const std::string& input_id, const std::string& old_id, const std::string& flash_device_id,
                          bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page);
    // Replaces the raw files assigned to a partition.
    void update_partition(const std::string& id, const std::string& flash_device_id,
                          const std::vector<std::string>& raw_file_ids);
    void update_mbr(const std::string& new_id, const std::string& type, const std::string& s_addr,
                    const std::string& e_addr, const std::string& input_id, const std::string& old_id,
                    const std::string& flash_device_id);
    void update_mbr_partition(const std::string& new_id, const std::string& s_addr, const std::string& e_addr,
                              const std::string& input_id, const std::string& old_id, const std::string& mbr_id,
                              const std::string& flash_device_id, bool fixed_s_addr, bool fixed_e_addr, bool use_page,
                              unsigned page);
    void update_mbr_partition(const std::string& id, const std::string& mbr_id, const std::string& flash_device_id,
                              const std::vector<std::string>& raw_file_ids);
    // Each removes the element with its assignment, and with those of the partitions it holds. The
    // ids are taken by value: a caller may hand over the removed element's own.
    void remove_device(std::string flash_device_id);
    void remove_partition(std::string id, std::string flash_device_id);
    void remove_mbr(std::string id, std::string flash_device_id);
    void remove_mbr_partition(std::string id, std::string mbr_id, std::string flash_device_id);
    // Removes every flash device.
    void clear();

signals:
    void config_device_changed();
    void partition_changed();

private:
    QVariant get_device_column_data(const QModelIndex& index, int role) const;
    QVariant get_start_addr_column_data(const QModelIndex& index, int role) const;
    QVariant get_end_addr_column_data(const QModelIndex& index, int role) const;
    QVariant get_input_file_column_data(const QModelIndex& index, int role) const;
    QVariant get_ufm_input_file_column_data(const std::string& flash_device_id) const;
    QVariant get_mbr_input_file_column_data(const std::string& mbr_id) const;
    QVariant get_partition_input_file_column_data(const std::string& partition_id) const;
    // The element an index of this model stands for; null after the internal error "index.isValid()".
    PGM_COMMON_XML_ELEMENT* element_of(const QModelIndex& index) const;

    // Indexes of elements in column 0, by the rows index() gives them.
    QModelIndex index_of_device(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device) const;
    QModelIndex index_of_mbr(const PGM_COMMON_XML_ZYD_MBR* mbr) const;
    // The row of an MBR entry under its flash device: after the device's direct partitions.
    static int row_of_mbr(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device, const PGM_COMMON_XML_ZYD_MBR* mbr);
    void announce_changed(const QModelIndex& parent, int row);

    // Writes a new partition (params) and its assignment inside the announcement of its row
    // under parent, then says so; an id that is there already announces no row.
    void insert_partition(const QModelIndex& parent, int row, bool is_new,
                          const std::vector<std::pair<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, std::string>>& params,
                          const std::vector<std::pair<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, std::string>>& assignment);
    void update_partition_input_file_element(const std::string& new_id, const std::string& old_id,
                                             const std::string& input_id, bool use_page, unsigned page);
    void update_partition_raw_file_elements(const std::string& id, const std::vector<std::string>& raw_file_ids);
    // Offers to take over the internal-flash options of the bitstream assigned to the partition.
    void take_over_device_options(const std::string& partition_id, const std::string& flash_device_id);
    // Removes the assignment of a partition or MBR entry, when it has one; false after a failed removal.
    bool remove_assignment(const std::string& id);
    // The kind of an input id (BITSTREAM or RAW_FILE); false after the internal error for an id that
    // names neither. An empty id is no input: true with _INVALID__.
    bool input_kind(const std::string& input_id, PGM_COMMON_XML_ENUM& kind) const;
    // Writes a parameter list; false after the internal error "success".
    bool write(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group,
               const std::vector<std::pair<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, std::string>>& params, int line);
    bool erase(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group,
               const std::vector<std::pair<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM, std::string>>& params, int line);

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
};

#endif
