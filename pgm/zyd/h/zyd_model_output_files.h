// The item model of the output-type tree: the output-file types the current configuration mode and
// device family offer, with their secondary types below them, each with a check box. A checked
// row means the setup model holds that output file (or that secondary file under its parent's
// output file); checking and unchecking writes and removes it through the setup assistant. The
// tree holds types and check states only; every output file shares the cache's output directory
// and base name.
#ifndef ZYD_MODEL_OUTPUT_FILES_H
#define ZYD_MODEL_OUTPUT_FILES_H

#include <QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

#include "zyd_db.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_ZYD;
class ZYD_FILE_TYPE_TREE_NODE;

class ZYD_MODEL_OUTPUT_FILES : public QAbstractItemModel
{
    Q_OBJECT
    // The tree view hands a newly installed setup model to m_zyd directly.
    friend class ZYD_TREE_OUTPUT_FILES;

public:
    // The tree stays empty until the first refresh.
    ZYD_MODEL_OUTPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                           QObject* parent);
    ~ZYD_MODEL_OUTPUT_FILES() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rebuilds the tree from the database and the cache's mode, family and mask, then mirrors the
    // setup model in it: output and secondary files the tree does not offer are removed, the
    // others checked (taking the cache's directory and base name).
    void refresh();
    // Empties the tree.
    void clear();
    // The row's type; 34 for an invalid index.
    ZYD_FILE_TYPE get_file_type(const QModelIndex& index) const;
    Qt::CheckState get_check_state(const QModelIndex& index) const;

signals:
    void check_state_changed(const QModelIndex& index);

public slots:
    // Stores the base name in the cache and in every output and secondary file.
    void update_file_name(const QString& name);

private:
    void add_file_type(ZYD_FILE_TYPE type, ZYD_FILE_TYPE parent_type, ZYD_FILE_TYPE grandparent_type);
    void recursive_add_file_type(ZYD_FILE_TYPE type, ZYD_FILE_TYPE parent_type, ZYD_FILE_TYPE grandparent_type);
    bool is_offered(ZYD_FILE_TYPE type) const;
    void update_tree_enabled_state();
    void recursive_set_enabled(ZYD_FILE_TYPE_TREE_NODE* node, bool enabled);
    bool recursive_set_check_state(ZYD_FILE_TYPE_TREE_NODE* node, Qt::CheckState check_state, bool only_default_checked);
    bool write_check_state(ZYD_FILE_TYPE_TREE_NODE* node, Qt::CheckState check_state);
    void link_inputs(ZYD_FILE_TYPE type, const std::string& type_number);
    bool set_file_description_column_data(const QModelIndex& index, const QVariant& value, int role);
    QVariant get_file_description_column_data(const ZYD_FILE_TYPE_TREE_NODE* node, int role) const;
    QVariant get_file_name_column_data(const ZYD_FILE_TYPE_TREE_NODE* node, int role) const;
    void refresh_tree_nodes();
    bool check_node(ZYD_FILE_TYPE_TREE_NODE* node);
    std::string get_full_file_name(ZYD_FILE_TYPE type, ZYD_FILE_TYPE parent_type) const;
    std::string get_full_file_name(const ZYD_FILE_TYPE_TREE_NODE* node) const;
    std::string get_shown_file_name(const ZYD_FILE_TYPE_TREE_NODE* node) const;
    ZYD_FILE_TYPE_TREE_NODE* node_of(const QModelIndex& index) const;
    QModelIndex index_of(ZYD_FILE_TYPE_TREE_NODE* node) const;
    // Replaces the root inside a model reset; the old tree lives until the reset has ended, since
    // slots reached during it still read the views' old indexes.
    void replace_root(bool rebuild);

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    std::shared_ptr<ZYD_FILE_TYPE_TREE_NODE> m_root;
};

#endif
