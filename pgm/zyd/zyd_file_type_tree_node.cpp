/*
 * Builds a tree of file types in which a node owns its children and points back to its parent.
 * add_child sets both links, and get_index depends on them agreeing. get_child looks one level
 * down, while search covers the whole subtree.
 */
#include "zyd_file_type_tree_node.h"

#include <algorithm>

#include "mem_export.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_file_type_tree_node";
const MEM_INITIALIZER zyd_file_type_tree_node_mem_initializer("ZYD");
} // namespace

ZYD_FILE_TYPE_TREE_NODE::ZYD_FILE_TYPE_TREE_NODE(ZYD_FILE_TYPE file_type) : type(file_type) {}

ZYD_FILE_TYPE_TREE_NODE::~ZYD_FILE_TYPE_TREE_NODE()
{
    // Deleting a node does not take it out of its parent's list, so a tree must be deleted from
    // its root.
    for (ZYD_FILE_TYPE_TREE_NODE* child : children)
        delete child;
}

int ZYD_FILE_TYPE_TREE_NODE::get_index() const
{
    // A root yields 0, the same as a first child.
    if (parent == nullptr)
        return 0;
    const std::vector<ZYD_FILE_TYPE_TREE_NODE*>& siblings = parent->children;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
    {
        zyd_gui::internal_error("it != siblings.end()", SOURCE_UNIT, __LINE__);
        return 0;
    }
    return static_cast<int>(it - siblings.begin());
}

ZYD_FILE_TYPE_TREE_NODE* ZYD_FILE_TYPE_TREE_NODE::get_child(int position) const
{
    if (position < 0 || position >= static_cast<int>(children.size()))
        return nullptr;
    return children[position];
}

ZYD_FILE_TYPE_TREE_NODE* ZYD_FILE_TYPE_TREE_NODE::get_child(ZYD_FILE_TYPE child_type) const
{
    for (ZYD_FILE_TYPE_TREE_NODE* child : children)
        if (child->type == child_type)
            return child;
    return nullptr;
}

void ZYD_FILE_TYPE_TREE_NODE::add_child(ZYD_FILE_TYPE_TREE_NODE* child)
{
    // The node takes ownership. The child must not sit under another parent, whose list would keep
    // it and delete it again.
    child->parent = this;
    children.push_back(child);
}

std::vector<ZYD_FILE_TYPE_TREE_NODE*> ZYD_FILE_TYPE_TREE_NODE::search(ZYD_FILE_TYPE search_type)
{
    std::vector<ZYD_FILE_TYPE_TREE_NODE*> found;
    for (ZYD_FILE_TYPE_TREE_NODE* child : children)
    {
        if (child == nullptr)
        {
            zyd_gui::internal_error("child != nullptr", SOURCE_UNIT, __LINE__);
            return found;
        }
        const std::vector<ZYD_FILE_TYPE_TREE_NODE*> below = child->search(search_type);
        found.insert(found.end(), below.begin(), below.end());
    }
    // Checked after the children, so deeper matches come first: a root that matches is the last
    // entry.
    if (type == search_type)
        found.push_back(this);
    return found;
}
