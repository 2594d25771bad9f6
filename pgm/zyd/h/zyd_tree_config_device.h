// The tree view of the Configuration Device tab. It owns the configuration-device item model,
// keeps every row expanded after a refresh or a new device, relays the model's and the
// selection's signals, and gives the tab one entry point per model operation.
#ifndef ZYD_TREE_CONFIG_DEVICE_H
#define ZYD_TREE_CONFIG_DEVICE_H

#include <memory>
#include <string>
#include <vector>

#include "bfcq_widgets.h"
#include "dset_jkq_dev_options_info.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_ZYD;
class ZYD_MODEL_CONFIG_DEVICE;

class ZYD_TREE_CONFIG_DEVICE : public BFCQ_TREE_VIEW
{
    Q_OBJECT

public:
    ZYD_TREE_CONFIG_DEVICE(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                           QWidget* parent);
    ~ZYD_TREE_CONFIG_DEVICE() override;

    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    // Resets the item model and expands every row.
    void refresh();
    // Adds the flash device and expands its row; the flag is passed on.
    void add_device(const std::string& device_name, bool flag);
    void recursive_expand(const QModelIndex& index);
    // The Device text of a top-level row; empty for no such row.
    std::string get_device(int row) const;
    QModelIndex parent(const QModelIndex& index) const;

    // Forwarders to the item model's operations of the same names.
    void clear();
    void update_device(const std::string& flash_device_id, const DSET_JKQ_DEV_OPTIONS_INFO& options);
    void add_mbr(const std::string& id, const std::string& type, const std::string& s_addr, const std::string& e_addr,
                 const std::string& input_id, const std::string& flash_device_id);
    // A new partition has no size and no extra space of its own.
    void add_partition(const std::string& id, bool reserved, const std::string& s_addr, const std::string& e_addr,
                       const std::string& input_id, const std::string& flash_device_id, bool fixed_s_addr,
                       bool fixed_e_addr, bool use_page, unsigned page);
    void add_mbr_partition(const std::string& id, bool reserved, const std::string& s_addr, const std::string& e_addr,
                           const std::string& input_id, const std::string& mbr_id, const std::string& flash_device_id,
                           bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page);
    void update_partition(const std::string& new_id, const std::string& s_addr, const std::string& e_addr,
                          const std::string& input_id, const std::string& old_id, const std::string& flash_device_id,
                          bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page);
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
    void remove_device(const std::string& flash_device_id);
    void remove_partition(const std::string& id, const std::string& flash_device_id);
    void remove_mbr(const std::string& id, const std::string& flash_device_id);
    void remove_mbr_partition(const std::string& id, const std::string& mbr_id, const std::string& flash_device_id);

signals:
    void current_changed(const QModelIndex& current, const QModelIndex& previous);
    void config_device_changed();
    void partition_changed();

private slots:
    // Widens the fitted columns to the texts of new or changed rows.
    void fit_rows(const QModelIndex& parent, int first, int last);
    void fit_changed_rows(const QModelIndex& top_left, const QModelIndex& bottom_right);

private:
    // The view's item model; null after the reported internal error "model != nullptr".
    ZYD_MODEL_CONFIG_DEVICE* item_model() const;
    // Widens the Device and address columns to their expanded rows' texts; never narrows them.
    void fit_columns();
    void widen_column(int column, int width);
    // Calls the item model's operation, when there is the model.
    template <typename CALL>
    void forward(CALL call)
    {
        if (ZYD_MODEL_CONFIG_DEVICE* model = item_model())
            call(*model);
    }

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
};

#endif
