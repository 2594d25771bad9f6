// A node of the output-type tree: one output-file type with its row's enabled and check state.
// A node owns its children; the root (type 34) is never shown.
#ifndef ZYD_FILE_TYPE_TREE_NODE_H
#define ZYD_FILE_TYPE_TREE_NODE_H

#include <Qt>

#include <vector>

#include "zyd_db.h"

class ZYD_FILE_TYPE_TREE_NODE
{
public:
    explicit ZYD_FILE_TYPE_TREE_NODE(ZYD_FILE_TYPE file_type);
    ~ZYD_FILE_TYPE_TREE_NODE();
    ZYD_FILE_TYPE_TREE_NODE(const ZYD_FILE_TYPE_TREE_NODE&) = delete;
    ZYD_FILE_TYPE_TREE_NODE& operator=(const ZYD_FILE_TYPE_TREE_NODE&) = delete;

    // The position among the parent's children; 0 without a parent.
    int get_index() const;
    // Null for a position out of range.
    ZYD_FILE_TYPE_TREE_NODE* get_child(int position) const;
    // The first direct child of the type, or null.
    ZYD_FILE_TYPE_TREE_NODE* get_child(ZYD_FILE_TYPE child_type) const;
    // Takes ownership and appends.
    void add_child(ZYD_FILE_TYPE_TREE_NODE* child);
    // Every node of the type in the subtree, depth first, descendants before their ancestor.
    std::vector<ZYD_FILE_TYPE_TREE_NODE*> search(ZYD_FILE_TYPE search_type);

    ZYD_FILE_TYPE type;
    bool enabled = true;
    Qt::CheckState check_state = Qt::Unchecked;
    std::vector<ZYD_FILE_TYPE_TREE_NODE*> children;
    ZYD_FILE_TYPE_TREE_NODE* parent = nullptr;
};

#endif
