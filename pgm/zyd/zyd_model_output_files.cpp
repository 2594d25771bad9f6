/*
 * Presents the output file types as a tree of check boxes and keeps the setup's output-file
 * elements in step with it. refresh() builds the tree from the types that the cache's mode, mask
 * and family allow, then checks the rows the setup already holds and removes elements without a
 * row. A user's check passes through setData to write_check_state, which changes the setup before
 * the node is marked; afterwards the enabled states are computed anew. The hidden root has the
 * type ZYD_INVALID_FILE_TYPE, which also stands for "no parent". Indexes carry node pointers, so
 * nodes are replaced only inside a model reset.
 */
#include "zyd_model_output_files.h"

#include <algorithm>
#include <set>

#include "fio_extension.h"
#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_file_type_tree_node.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_model_output_files";
const MEM_INITIALIZER zyd_model_output_files_mem_initializer("ZYD");

// The labels stand in the order of the column constants below; the constructor reports a count
// that differs from NUMBER_OF_COLUMN.
const QStringList COLUMN_LABELS{QStringLiteral("Description"), QStringLiteral("File Name")};
constexpr int NUMBER_OF_COLUMN = 2;
constexpr int COLUMN_FILE_DESCRIPTION = 0;
constexpr int COLUMN_FILE_NAME = 1;

using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

std::string type_number(ZYD_FILE_TYPE type)
{
    return ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(ZYD_DB::get_xml_enum(type));
}

// Works from the stored word itself, so an element can be removed or renamed even when its word
// maps to no ZYD_FILE_TYPE.
std::string word_number(PGM_COMMON_XML_ENUM word)
{
    return ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(word);
}

// The output type a stored word names; 34 for none (the word 0 names no type).
ZYD_FILE_TYPE type_of_word(PGM_COMMON_XML_ENUM word)
{
    return word == PGM_COMMON_XML_ENUM__INVALID__ ? ZYD_INVALID_FILE_TYPE : ZYD_DB_UTIL::get_zyd_file_type_enum(word);
}

// Ascending by description, compared as byte strings.
std::vector<ZYD_FILE_TYPE> sorted_by_description(std::vector<ZYD_FILE_TYPE> types)
{
    // Byte order puts capitals ahead of small letters. Types with equal descriptions may come out
    // in either order.
    std::sort(types.begin(), types.end(), [](ZYD_FILE_TYPE a, ZYD_FILE_TYPE b) {
        return ZYD_DB::get_description(a) < ZYD_DB::get_description(b);
    });
    return types;
}

bool is_periphery_type(ZYD_FILE_TYPE type)
{
    return type == ZYD_PERIPH_RBF_FILE_TYPE || type == ZYD_PERIPH_JIC_FILE_TYPE || type == ZYD_PERIPH_POF_FILE_TYPE ||
           type == ZYD_PERIPH_RPD_FILE_TYPE;
}

std::vector<ZYD_FILE_TYPE> checked_types(const std::vector<ZYD_FILE_TYPE_TREE_NODE*>& nodes)
{
    std::vector<ZYD_FILE_TYPE> types;
    for (const ZYD_FILE_TYPE_TREE_NODE* node : nodes)
        if (node->check_state == Qt::Checked)
            types.push_back(node->type);
    return types;
}

// Whether the types share a file category with one more.
bool shares_category(std::vector<ZYD_FILE_TYPE> types, ZYD_FILE_TYPE type)
{
    // The list is a copy, so the candidate joins it for this test only. With nothing checked the
    // candidate is tested alone.
    types.push_back(type);
    return !ZYD_DB_UTIL::get_common_file_categories(types).empty();
}
} // namespace

ZYD_MODEL_OUTPUT_FILES::ZYD_MODEL_OUTPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                               std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QObject* parent)
    : QAbstractItemModel(parent), m_zyd(std::move(zyd)), m_cache(std::move(cache)),
      m_root(std::make_shared<ZYD_FILE_TYPE_TREE_NODE>(ZYD_INVALID_FILE_TYPE))
{
    // The tree holds only its root at this point; rows appear with the first refresh().
    if (zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__) &&
        NUMBER_OF_COLUMN != COLUMN_LABELS.size())
        internal_error("NUMBER_OF_COLUMN == COLUMN_LABELS.size()", __LINE__);
}

ZYD_MODEL_OUTPUT_FILES::~ZYD_MODEL_OUTPUT_FILES() = default;

// ---- building the tree ----

void ZYD_MODEL_OUTPUT_FILES::replace_root(bool rebuild)
{
    beginResetModel();
    // Keeps the old nodes alive until after endResetModel, for indexes that views still hold
    // during the reset.
    const std::shared_ptr<ZYD_FILE_TYPE_TREE_NODE> old_root = m_root;
    m_root = std::make_shared<ZYD_FILE_TYPE_TREE_NODE>(ZYD_INVALID_FILE_TYPE);
    if (rebuild)
    {
        for (ZYD_FILE_TYPE type : sorted_by_description(ZYD_DB::get_all_output_file_type_keys()))
            if (!ZYD_DB_UTIL::has_parent(type) && !ZYD_DB::get_cmd_only(type))
                recursive_add_file_type(type, ZYD_INVALID_FILE_TYPE, ZYD_INVALID_FILE_TYPE);
        // Needs the finished tree: a stored output file that finds no row is removed from the
        // setup, so an earlier call would delete entries whose rows were still to come.
        refresh_tree_nodes();
        // Checking a row updates the enabled states too, but a setup without output files checks
        // none, and then this call alone sets them.
        update_tree_enabled_state();
    }
    endResetModel();
}

void ZYD_MODEL_OUTPUT_FILES::refresh()
{
    replace_root(true);
}

// Empties the tree but leaves the output files in the setup as they are.
void ZYD_MODEL_OUTPUT_FILES::clear()
{
    replace_root(false);
}

bool ZYD_MODEL_OUTPUT_FILES::is_offered(ZYD_FILE_TYPE type) const
{
    // Bit n of the mask admits type n, and a mask of 0 sets no limit. A mask of 5 (binary 101)
    // lets only types 0 and 2 through to the family test.
    const std::uint64_t mask = m_cache->m_output_type_mask;
    return ZYD_DB::supports_output_file_type(m_cache->m_config_mode, type) && ZYD_DB::get_enabled(type) &&
           (mask == 0 || ((mask >> type) & 1u) != 0) &&
           (m_cache->m_family == DEV_FAMILY_GENERIC || !ZYD_DB::supports_excluded_family(type, m_cache->m_family));
}

void ZYD_MODEL_OUTPUT_FILES::recursive_add_file_type(ZYD_FILE_TYPE type, ZYD_FILE_TYPE parent_type,
                                                     ZYD_FILE_TYPE grandparent_type)
{
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return;
    }
    // A type that is not offered ends its branch, so its secondary types are not added below it
    // either.
    if (!is_offered(type))
        return;
    // Must come before the recursion, because each child looks its parent up in the tree.
    add_file_type(type, parent_type, grandparent_type);
    for (ZYD_FILE_TYPE secondary : sorted_by_description(ZYD_DB::get_secondary_file_type(type)))
        recursive_add_file_type(secondary, type, parent_type);
}

void ZYD_MODEL_OUTPUT_FILES::add_file_type(ZYD_FILE_TYPE type, ZYD_FILE_TYPE parent_type, ZYD_FILE_TYPE grandparent_type)
{
    if (parent_type == ZYD_INVALID_FILE_TYPE)
    {
        m_root->add_child(new ZYD_FILE_TYPE_TREE_NODE(type));
        return;
    }
    // A type can stand below several parents, as a periphery RBF may below the CvP and the HPS
    // core, so the parent is looked up together with its own parent's type. For a child of a
    // top-level row that is ZYD_INVALID_FILE_TYPE, the type of the root.
    for (ZYD_FILE_TYPE_TREE_NODE* grandparent : m_root->search(grandparent_type))
        for (ZYD_FILE_TYPE_TREE_NODE* parent : grandparent->children)
            if (parent->type == parent_type)
                parent->add_child(new ZYD_FILE_TYPE_TREE_NODE(type));
}

// ---- enabled states ----

void ZYD_MODEL_OUTPUT_FILES::update_tree_enabled_state()
{
    // Decides which rows can be chosen beside those already checked. If the checked top-level rows
    // have only category 0 in common, a top-level row without category 0 is disabled.
    const std::vector<ZYD_FILE_TYPE> checked = checked_types(m_root->children);
    for (ZYD_FILE_TYPE_TREE_NODE* node : m_root->children)
    {
        if (!shares_category(checked, node->type))
            recursive_set_enabled(node, false);
        else if (ZYD_DB::get_virtual_type(node->type) && node->check_state == Qt::Checked)
        {
            // A checked virtual row is judged one level deeper: each child is compared with its
            // checked siblings instead of just following the parent.
            node->enabled = true;
            const std::vector<ZYD_FILE_TYPE> checked_children = checked_types(node->children);
            for (ZYD_FILE_TYPE_TREE_NODE* child : node->children)
                recursive_set_enabled(child, shares_category(checked_children, child->type));
        }
        else
            recursive_set_enabled(node, true);
    }
}

// Below the level decided, a row is enabled exactly when its parent row is checked.
void ZYD_MODEL_OUTPUT_FILES::recursive_set_enabled(ZYD_FILE_TYPE_TREE_NODE* node, bool enabled)
{
    node->enabled = enabled;
    for (ZYD_FILE_TYPE_TREE_NODE* child : node->children)
        recursive_set_enabled(child, node->check_state == Qt::Checked);
}

// ---- check states ----

bool ZYD_MODEL_OUTPUT_FILES::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !value.isValid() || index.column() != COLUMN_FILE_DESCRIPTION)
        return false;
    const bool ok = set_file_description_column_data(index, value, role);
    // The empty role list tells views that any role may have changed. check_node bypasses this
    // signal, as the model reset covers a rebuild.
    if (ok)
        emit dataChanged(index, index, {});
    return ok;
}

// Reached from the view through setData and from a rebuild through check_node, so it tests column
// and value itself.
bool ZYD_MODEL_OUTPUT_FILES::set_file_description_column_data(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.column() != COLUMN_FILE_DESCRIPTION)
    {
        internal_error("index.column() == COLUMN_FILE_DESCRIPTION", __LINE__);
        return false;
    }
    if (role != Qt::CheckStateRole)
        return false;
    if (!value.isValid())
    {
        internal_error("value.isValid()", __LINE__);
        return false;
    }
    if (!value.canConvert<int>())
        return false;
    ZYD_FILE_TYPE_TREE_NODE* node = node_of(index);
    if (node == nullptr)
    {
        internal_error("node != nullptr", __LINE__);
        return false;
    }
    // The final false lets an explicit choice check a row whose type is not checked by default;
    // its children are still held to their defaults.
    const bool ok = recursive_set_check_state(node, static_cast<Qt::CheckState>(value.toInt()), false);
    // Comes before check_state_changed, so listeners find enabled states that fit the new marks.
    // The whole tree is computed again, because one mark can change which other rows still share a
    // category.
    update_tree_enabled_state();
    if (ok)
        emit check_state_changed(index);
    return ok;
}

bool ZYD_MODEL_OUTPUT_FILES::recursive_set_check_state(ZYD_FILE_TYPE_TREE_NODE* node, Qt::CheckState check_state,
                                                       bool only_default_checked)
{
    if (node == nullptr)
    {
        internal_error("node != nullptr", __LINE__);
        return false;
    }
    if (check_state != Qt::Checked && check_state != Qt::Unchecked)
    {
        internal_error("check_state == Qt::Checked || check_state == Qt::Unchecked", __LINE__);
        return false;
    }
    if (node->type == ZYD_INVALID_FILE_TYPE)
    {
        internal_error("file_type != ZYD_INVALID_FILE_TYPE", __LINE__);
        return false;
    }
    // The default counts only when checking. Checking a row with one default child and one other
    // marks the first and leaves the second, with its branch, as it was; unchecking is passed on
    // to both.
    if (check_state == Qt::Checked && only_default_checked && !ZYD_DB::get_default_checked_state(node->type))
        return false;
    // The setup is written first and the mark follows only on success, so a refused choice does
    // not show as checked.
    if (!write_check_state(node, check_state))
        return false;
    node->check_state = check_state;
    // The parent goes first, because a secondary file is stored within its parent's output file.
    // The results are dropped: a child that is not checked by default also returns false, which is
    // no failure.
    for (ZYD_FILE_TYPE_TREE_NODE* child : node->children)
        recursive_set_check_state(child, check_state, true);
    return true;
}

// Writes or removes the node's element; a virtual type has none.
bool ZYD_MODEL_OUTPUT_FILES::write_check_state(ZYD_FILE_TYPE_TREE_NODE* node, Qt::CheckState check_state)
{
    const ZYD_FILE_TYPE type = node->type;
    if (ZYD_DB::get_virtual_type(type))
        return true;
    if (m_zyd == nullptr)
    {
        internal_error("m_zyd != nullptr", __LINE__);
        return false;
    }
    const std::string number = type_number(type);
    const bool checked = check_state == Qt::Checked;
    if (ZYD_DB::get_secondary(type))
    {
        if (node->parent == nullptr)
        {
            internal_error("parent != nullptr", __LINE__);
            return false;
        }
        const std::string parent_number = type_number(node->parent->type);
        if (!checked)
            return ZYD_FILE_ASSISTANT::remove(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                              {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, parent_number},
                                               {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, number}});
        return ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                       {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, parent_number},
                                        {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, number},
                                        {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_NAME, get_full_file_name(node)}});
    }
    if (!checked)
        return ZYD_FILE_ASSISTANT::remove(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number}});
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return false;
    }
    PARAMS params{{ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, m_cache->m_output_directory},
                  {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, get_full_file_name(node)},
                  {ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number}};
    if (is_periphery_type(type))
    {
        if (node->parent == nullptr)
        {
            internal_error("parent != nullptr", __LINE__);
            return false;
        }
        // The flag records the parent in the setup, and refresh_tree_nodes reads it to find the
        // row below the same core again. Under any other parent neither flag is written.
        if (node->parent->type == ZYD_CVP_CORE_RBF_FILE_TYPE)
            params.push_back({ZYD_CMD_PARAM_OUTPUT_FILE_CVP, "1"});
        else if (node->parent->type == ZYD_HPS_CORE_RBF_FILE_TYPE)
            params.push_back({ZYD_CMD_PARAM_OUTPUT_FILE_HPS, "1"});
    }
    const bool ok = ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE, params);
    // The links address the output file by its type, so they follow the write that stores it. Only
    // that write decides the result.
    link_inputs(type, number);
    return ok;
}

// Links a new output file to the inputs its categories call for; the results are not used.
void ZYD_MODEL_OUTPUT_FILES::link_inputs(ZYD_FILE_TYPE type, const std::string& number)
{
    // Covers the inputs present at this moment, with one write per id. A type in category 0 and
    // also in 1, 13 or 14 is linked to bitstreams and flash devices alike.
    if (ZYD_DB_UTIL::is_supported_file_category(type, ZYD_FILE_CATEGORY_0))
        for (const std::string& id : ZYD_FILE_ASSISTANT::get_bitstream_ids(m_zyd.get()))
            ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                    {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number}, {ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID, id}});
    if (ZYD_DB_UTIL::is_supported_file_category(type, ZYD_FILE_CATEGORY_1) ||
        ZYD_DB_UTIL::is_supported_file_category(type, ZYD_FILE_CATEGORY_13) ||
        ZYD_DB_UTIL::is_supported_file_category(type, ZYD_FILE_CATEGORY_14))
        for (const std::string& id : ZYD_FILE_ASSISTANT::get_flash_device_ids(m_zyd.get()))
            ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                    {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number},
                                     {ZYD_CMD_PARAM_OUTPUT_FILE_FLASH_DEVICE_ID, id}});
}

// ---- mirroring the setup model ----

// A row already checked in this rebuild is not checked again: a setup with many output files of
// one type (made elsewhere) would otherwise announce a change per file, and every listener scans
// all output files at each announcement.
bool ZYD_MODEL_OUTPUT_FILES::check_node(ZYD_FILE_TYPE_TREE_NODE* node)
{
    return node->check_state == Qt::Checked ||
           set_file_description_column_data(index_of(node), static_cast<int>(Qt::Checked), Qt::CheckStateRole);
}

// Brings the tree and the setup in line in both directions. An output file with a row has that row
// checked, which writes the element again with the cache's directory and base name; one without a
// row is removed.
void ZYD_MODEL_OUTPUT_FILES::refresh_tree_nodes()
{
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(m_zyd.get()))
    {
        const PGM_COMMON_XML_ENUM word = output_file->attribute.type;
        const ZYD_FILE_TYPE type = type_of_word(word);
        ZYD_FILE_TYPE_TREE_NODE* node = nullptr;
        if (output_file->attribute.cvp || output_file->attribute.hps)
        {
            // cvp is tested first, so an element with both flags is looked up below the CvP core.
            // If the core row is missing, node stays null and the element is removed below.
            const ZYD_FILE_TYPE core = output_file->attribute.cvp ? ZYD_CVP_CORE_RBF_FILE_TYPE : ZYD_HPS_CORE_RBF_FILE_TYPE;
            if (ZYD_FILE_TYPE_TREE_NODE* core_node = m_root->get_child(core))
                node = core_node->get_child(type);
        }
        else
            node = m_root->get_child(type);
        if (node == nullptr)
        {
            if (!ZYD_FILE_ASSISTANT::remove(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                            {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, word_number(word)}}))
                internal_error("status", __LINE__);
            continue;
        }
        // A virtual row has no element of its own that could check it, so its mark is set here,
        // ahead of the child's: rows below an unchecked parent are disabled.
        if (node->parent != nullptr && ZYD_DB::get_virtual_type(node->parent->type) && !check_node(node->parent))
        {
            internal_error("status", __LINE__);
            return;
        }
        if (!check_node(node))
            internal_error("status", __LINE__);
        for (PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
        {
            const PGM_COMMON_XML_ENUM secondary_word = secondary->attribute.type;
            // A secondary file without a row is removed alone; the output file that holds it
            // stays.
            if (ZYD_FILE_TYPE_TREE_NODE* child = node->get_child(type_of_word(secondary_word)))
            {
                if (!check_node(child))
                    internal_error("status", __LINE__);
            }
            else if (!ZYD_FILE_ASSISTANT::remove(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                                 {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, word_number(word)},
                                                  {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, word_number(secondary_word)}}))
                internal_error("status", __LINE__);
        }
    }
}

// ---- file names ----

std::string ZYD_MODEL_OUTPUT_FILES::get_full_file_name(ZYD_FILE_TYPE /*type*/, ZYD_FILE_TYPE parent_type) const
{
    // With the base name "top" and a parent whose extension is ".pof", the result is "top_pof".
    // substr(1) drops the dot and would throw on an empty string, hence the test. The result has
    // no file extension yet.
    const std::string& base_name = m_cache->m_output_base_name;
    if (parent_type == ZYD_INVALID_FILE_TYPE)
        return base_name;
    const std::string extension = fio_get_extension_string(ZYD_DB::get_fio_ext_enum(parent_type));
    return base_name + "_" + (extension.empty() ? extension : extension.substr(1));
}

std::string ZYD_MODEL_OUTPUT_FILES::get_full_file_name(const ZYD_FILE_TYPE_TREE_NODE* node) const
{
    if (node == nullptr)
    {
        internal_error("node != nullptr", __LINE__);
        return std::string();
    }
    if (node->type == ZYD_INVALID_FILE_TYPE)
    {
        internal_error("file_type != ZYD_INVALID_FILE_TYPE", __LINE__);
        return std::string();
    }
    // A row that is not secondary keeps the plain base name even below a parent, as a periphery
    // file does.
    if (!ZYD_DB::get_secondary(node->type))
        return get_full_file_name(node->type, ZYD_INVALID_FILE_TYPE);
    if (node->parent == nullptr)
    {
        internal_error("parent_node != nullptr", __LINE__);
        return std::string();
    }
    if (node->parent->type == ZYD_INVALID_FILE_TYPE)
    {
        internal_error("parent != ZYD_INVALID_FILE_TYPE", __LINE__);
        return m_cache->m_output_base_name;
    }
    return get_full_file_name(node->type, node->parent->type);
}

std::string ZYD_MODEL_OUTPUT_FILES::get_shown_file_name(const ZYD_FILE_TYPE_TREE_NODE* node) const
{
    std::string name = get_full_file_name(node);
    const ZYD_FILE_TYPE parent_type = node->parent == nullptr ? ZYD_INVALID_FILE_TYPE : node->parent->type;
    // A secondary row takes its parent's suffix, any other row its own; below a parent other than
    // the root, that parent's child suffix follows. With the base name "top", a secondary below a
    // ".pof" parent thus reads "top_pof", both parent suffixes, then its own extension. Suffixes
    // and extension are only shown; the setup stores the name without them.
    name += ZYD_DB::get_file_name_suffix(ZYD_DB::get_secondary(node->type) ? parent_type : node->type);
    if (parent_type != ZYD_INVALID_FILE_TYPE)
        name += ZYD_DB::get_child_file_name_suffix(parent_type);
    return name + fio_get_extension_string(ZYD_DB::get_fio_ext_enum(node->type));
}

void ZYD_MODEL_OUTPUT_FILES::update_file_name(const QString& name)
{
    // Set first, because get_full_file_name reads the base name from the cache when the secondary
    // names are formed below.
    m_cache->m_output_base_name = name.toStdString();
    // A write by type reaches the first output file of the type: one write per type, also when a
    // file made elsewhere holds many of one type.
    std::set<PGM_COMMON_XML_ENUM> written;
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(m_zyd.get()))
    {
        // insert().second is false for a type already seen, so files of types A, A and B lead to
        // two passes through the writes.
        if (!written.insert(output_file->attribute.type).second)
            continue;
        const std::string number = word_number(output_file->attribute.type);
        if (!ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                                     {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number},
                                      {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, m_cache->m_output_base_name}}))
            internal_error("success", __LINE__);
        const ZYD_FILE_TYPE type = type_of_word(output_file->attribute.type);
        // Secondary names contain the base name and are formed again, with the output file's type
        // as parent: changing "top" to "new" turns "top_pof" into "new_pof".
        for (PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
            if (!ZYD_FILE_ASSISTANT::set(
                    m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
                    {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number},
                     {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, word_number(secondary->attribute.type)},
                     {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_NAME,
                      get_full_file_name(type_of_word(secondary->attribute.type), type)}}))
                internal_error("success", __LINE__);
    }
    emit dataChanged(QModelIndex(), QModelIndex(), {});
}

// ---- Qt interface ----

ZYD_FILE_TYPE_TREE_NODE* ZYD_MODEL_OUTPUT_FILES::node_of(const QModelIndex& index) const
{
    // An invalid index carries no pointer and gives null, so callers test the index or the result.
    return static_cast<ZYD_FILE_TYPE_TREE_NODE*>(index.internalPointer());
}

QModelIndex ZYD_MODEL_OUTPUT_FILES::index_of(ZYD_FILE_TYPE_TREE_NODE* node) const
{
    return createIndex(node->get_index(), COLUMN_FILE_DESCRIPTION, node);
}

ZYD_FILE_TYPE ZYD_MODEL_OUTPUT_FILES::get_file_type(const QModelIndex& index) const
{
    const ZYD_FILE_TYPE_TREE_NODE* node = index.isValid() ? node_of(index) : nullptr;
    return node == nullptr ? ZYD_INVALID_FILE_TYPE : node->type;
}

Qt::CheckState ZYD_MODEL_OUTPUT_FILES::get_check_state(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::Unchecked;
    // Only the first column has a check state; a valid index in the other column yields an invalid
    // value and is reported.
    const QVariant data = this->data(index, Qt::CheckStateRole);
    if (!data.isValid())
    {
        internal_error("data.isValid()", __LINE__);
        return Qt::Unchecked;
    }
    return static_cast<Qt::CheckState>(data.toInt());
}

int ZYD_MODEL_OUTPUT_FILES::columnCount(const QModelIndex& /*parent*/) const
{
    return NUMBER_OF_COLUMN;
}

int ZYD_MODEL_OUTPUT_FILES::rowCount(const QModelIndex& parent) const
{
    // An invalid parent stands for the hidden root, so this counts the top-level rows.
    if (!parent.isValid())
        return static_cast<int>(m_root->children.size());
    const ZYD_FILE_TYPE_TREE_NODE* parent_node = node_of(parent);
    if (parent_node == nullptr)
    {
        internal_error("parent_node != nullptr", __LINE__);
        return 0;
    }
    return static_cast<int>(parent_node->children.size());
}

QModelIndex ZYD_MODEL_OUTPUT_FILES::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    const ZYD_FILE_TYPE_TREE_NODE* parent_node = parent.isValid() ? node_of(parent) : m_root.get();
    if (parent_node == nullptr)
    {
        internal_error("parent_node != nullptr", __LINE__);
        return QModelIndex();
    }
    ZYD_FILE_TYPE_TREE_NODE* child = parent_node->get_child(row);
    return child == nullptr ? QModelIndex() : createIndex(row, column, child);
}

QModelIndex ZYD_MODEL_OUTPUT_FILES::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    const ZYD_FILE_TYPE_TREE_NODE* node = node_of(index);
    if (node == nullptr)
    {
        internal_error("node != nullptr", __LINE__);
        return QModelIndex();
    }
    ZYD_FILE_TYPE_TREE_NODE* parent_node = node->parent;
    // The root has no index of its own, so top-level rows report an invalid parent. The root is
    // recognised by its type.
    if (parent_node == nullptr || parent_node->type == ZYD_INVALID_FILE_TYPE)
        return QModelIndex();
    // The parent is given in the first column, whichever column the child index is in, so siblings
    // agree on one parent index.
    return createIndex(parent_node->get_index(), COLUMN_FILE_DESCRIPTION, parent_node);
}

Qt::ItemFlags ZYD_MODEL_OUTPUT_FILES::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (index.column() == COLUMN_FILE_DESCRIPTION)
        flags |= Qt::ItemIsUserCheckable;
    // Reads what update_tree_enabled_state last decided. A disabled row keeps its check mark and
    // its element in the setup.
    if (node_of(index)->enabled)
        flags |= Qt::ItemIsEnabled;
    return flags;
}

QVariant ZYD_MODEL_OUTPUT_FILES::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const ZYD_FILE_TYPE_TREE_NODE* node = node_of(index);
    if (index.column() == COLUMN_FILE_DESCRIPTION)
        return get_file_description_column_data(node, role);
    if (index.column() == COLUMN_FILE_NAME)
        return get_file_name_column_data(node, role);
    return QVariant();
}

QVariant ZYD_MODEL_OUTPUT_FILES::get_file_description_column_data(const ZYD_FILE_TYPE_TREE_NODE* node, int role) const
{
    switch (role)
    {
    case Qt::DisplayRole:
        return QString::fromStdString(ZYD_DB::get_description(node->type));
    case Qt::ToolTipRole:
        return QString::fromStdString(ZYD_DB::get_tooltip(node->type));
    case Qt::CheckStateRole:
        return static_cast<int>(node->check_state);
    default:
        return QVariant();
    }
}

QVariant ZYD_MODEL_OUTPUT_FILES::get_file_name_column_data(const ZYD_FILE_TYPE_TREE_NODE* node, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Formed at each call, so a new base name in the cache shows without any change to the nodes.
    return QString::fromStdString(get_shown_file_name(node));
}

QVariant ZYD_MODEL_OUTPUT_FILES::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= COLUMN_LABELS.size())
        return QVariant();
    return COLUMN_LABELS[section];
}
