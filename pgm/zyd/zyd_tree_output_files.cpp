/*
 * Shows the output files as a tree of check boxes in which a checked row is open and an unchecked
 * row is closed. A check change in the model is first passed on to listeners and then opens or
 * closes the branch. Rows are identified from outside by a branch, the list of file types from the
 * top-level row down to the row itself; one query builds it from the current row and another
 * follows it back to a check state. Descriptions that do not fit get a wider column or a tooltip
 * with the full text.
 */
#include "zyd_tree_output_files.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

#include "mem_export.h"
#include "zyd_gui_internal.h"
#include "zyd_model_output_files.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_tree_output_files";
const MEM_INITIALIZER zyd_tree_output_files_mem_initializer("ZYD");
constexpr int DESCRIPTION_COLUMN_WIDTH = 450;

void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}
} // namespace

ZYD_TREE_OUTPUT_FILES::ZYD_TREE_OUTPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                             std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QWidget* parent)
    : BFCQ_TREE_VIEW(parent, 0), m_zyd(std::move(zyd)), m_cache(std::move(cache))
{
    // Without both pointers no model is created, and output_model() then reports an error whenever
    // it is called.
    if (!zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__))
        return;
    auto* model = new ZYD_MODEL_OUTPUT_FILES(m_zyd, m_cache, this);
    setModel(model);
    auto* header = new QHeaderView(Qt::Horizontal);
    header->setModel(model);
    header->resizeSection(0, DESCRIPTION_COLUMN_WIDTH);
    // The second column takes the space that is left, so the resizing in refresh() concerns the
    // first column alone.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    setHeader(header);

    using zyd_gui::safe_connect;
    // The tabs react to a check change before the row expands or collapses.
    safe_connect(model, SIGNAL(check_state_changed(const QModelIndex&)), this, SIGNAL(check_state_changed()),
                 SOURCE_UNIT, __LINE__);
    // Qt runs direct connections in the order they were made, so this one must stay after the
    // signal above.
    safe_connect(model, SIGNAL(check_state_changed(const QModelIndex&)), this,
                 SLOT(update_children_visibility(const QModelIndex&)), SOURCE_UNIT, __LINE__);
    safe_connect(selectionModel(), SIGNAL(selectionChanged(const QItemSelection&, const QItemSelection&)), this,
                 SIGNAL(selection_changed()), SOURCE_UNIT, __LINE__);
}

ZYD_MODEL_OUTPUT_FILES* ZYD_TREE_OUTPUT_FILES::output_model() const
{
    auto* model = qobject_cast<ZYD_MODEL_OUTPUT_FILES*>(this->model());
    if (model == nullptr)
        internal_error("model != nullptr", __LINE__);
    return model;
}

void ZYD_TREE_OUTPUT_FILES::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    if (zyd == nullptr)
    {
        internal_error("zyd != nullptr", __LINE__);
        return;
    }
    // The tree's member changes even if no model is found. The assignment to the model rebuilds no
    // rows; refresh() does that.
    m_zyd = std::move(zyd);
    if (ZYD_MODEL_OUTPUT_FILES* model = output_model())
        model->m_zyd = m_zyd;
}

void ZYD_TREE_OUTPUT_FILES::refresh()
{
    ZYD_MODEL_OUTPUT_FILES* model = output_model();
    if (model == nullptr)
        return;
    // Fresh rows have no expansion state that matches their check boxes, so each top-level branch
    // is brought into line after the rebuild.
    model->refresh();
    for (int row = 0; row < model->rowCount(); ++row)
        update_children_visibility(model->index(row, 0));
    // Beyond its usual width when a description needs more; a narrower window scrolls.
    header()->resizeSection(0, std::max(DESCRIPTION_COLUMN_WIDTH, description_width()));
}

// Needs a model, which refresh() has checked. The caller takes at least 450: a result of 380 gives
// 450 and one of 520 gives 520, and the column narrows again once the long text is gone.
int ZYD_TREE_OUTPUT_FILES::description_width() const
{
    return description_width(QModelIndex(), rootIsDecorated() ? 1 : 0);
}

// Walks the model and not the visible rows, so collapsed children count too. With an indentation
// of 20, a top row of 300 at depth 1 needs 320 and its child of 290 at depth 2 needs 330, so the
// result is 330. No rows give 0.
int ZYD_TREE_OUTPUT_FILES::description_width(const QModelIndex& parent, int depth) const
{
    int widest = 0;
    for (int row = 0; row < model()->rowCount(parent); ++row)
    {
        const QModelIndex index = model()->index(row, 0, parent);
        widest = std::max({widest, depth * indentation() + sizeHintForIndex(index).width(),
                           description_width(index, depth + 1)});
    }
    return widest;
}

bool ZYD_TREE_OUTPUT_FILES::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return BFCQ_TREE_VIEW::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    // visualRect() leaves the indentation out, so it compares directly with the size hint. In a
    // column of 450 with an indentation of 20, a text of 440 is cut, because 430 remain.
    if (!index.isValid() || index.column() != 0 || visualRect(index).width() >= sizeHintForIndex(index).width())
        return BFCQ_TREE_VIEW::viewportEvent(event);
    // The full description comes first and the model's own tooltip follows after a blank line, so
    // showing the one does not hide the other.
    const QString description = index.data(Qt::DisplayRole).toString();
    const QString tooltip = index.data(Qt::ToolTipRole).toString();
    QToolTip::showText(help->globalPos(), tooltip.isEmpty() ? description : description + "\n\n" + tooltip, viewport(),
                       visualRect(index));
    return true;
}

void ZYD_TREE_OUTPUT_FILES::clear()
{
    if (ZYD_MODEL_OUTPUT_FILES* model = output_model())
        model->clear();
}

void ZYD_TREE_OUTPUT_FILES::update_file_name(const QString& name)
{
    if (ZYD_MODEL_OUTPUT_FILES* model = output_model())
        model->update_file_name(name);
}

// Follows check states downwards from one row. Every row it visits must supply a check state; one
// that does not is reported and its branch is left as it is.
void ZYD_TREE_OUTPUT_FILES::update_children_visibility(const QModelIndex& index)
{
    const QVariant data = index.data(Qt::CheckStateRole);
    if (!data.isValid())
    {
        internal_error("data.isValid()", __LINE__);
        return;
    }
    // toInt() gives 0 for a value it cannot convert, and 0 is Qt::Unchecked, so without this test
    // a bad value would quietly collapse the row.
    if (!data.canConvert<int>())
    {
        internal_error("data.canConvert<int>()", __LINE__);
        return;
    }
    const int check_state = data.toInt();
    // A partially checked row is not expected in this tree and counts as an error.
    if (check_state != Qt::Checked && check_state != Qt::Unchecked)
    {
        internal_error("check_state == Qt::Checked || check_state == Qt::Unchecked", __LINE__);
        return;
    }
    // The rows below are not visited, since a collapsed parent hides them whatever their own state
    // is.
    if (check_state == Qt::Unchecked)
    {
        collapse(index);
        return;
    }
    expand(index);
    const QAbstractItemModel* model = index.model();
    for (int row = 0; row < model->rowCount(index); ++row)
        update_children_visibility(model->index(row, 0, index));
}

std::vector<ZYD_FILE_TYPE> ZYD_TREE_OUTPUT_FILES::get_current_file_type() const
{
    std::vector<ZYD_FILE_TYPE> branch;
    ZYD_MODEL_OUTPUT_FILES* model = output_model();
    // The current index can outlast the selection, so both are tested; without a selected row the
    // branch is empty.
    if (model == nullptr || !selectionModel()->hasSelection() || !currentIndex().isValid())
        return branch;
    for (QModelIndex index = currentIndex(); index.isValid(); index = index.parent())
    {
        const ZYD_FILE_TYPE type = model->get_file_type(index);
        // An incomplete branch could name a different row, so the whole result is dropped.
        if (type == ZYD_INVALID_FILE_TYPE)
        {
            internal_error("file_type != ZYD_INVALID_FILE_TYPE", __LINE__);
            return {};
        }
        // The walk goes from the row up to the root, so inserting at the front gives top-down
        // order: visiting C, B, A yields A, B, C.
        branch.insert(branch.begin(), type);
    }
    return branch;
}

int ZYD_TREE_OUTPUT_FILES::get_check_state(const std::vector<ZYD_FILE_TYPE>& branch) const
{
    ZYD_MODEL_OUTPUT_FILES* model = output_model();
    if (model == nullptr || branch.empty())
        return Qt::Unchecked;
    // An invalid index stands for the root, so the first type is searched among the top-level
    // rows.
    QModelIndex current;
    for (ZYD_FILE_TYPE type : branch)
        for (int row = 0; row < model->rowCount(current); ++row)
        {
            const QModelIndex index = model->index(row, 0, current);
            if (!index.isValid())
            {
                internal_error("index.isValid()", __LINE__);
                return Qt::Unchecked;
            }
            if (model->get_file_type(index) == type)
            {
                current = index;
                // The row loop must stop here: current has changed, and going on would scan the
                // children of the match.
                break;
            }
        }
    return current.isValid() ? model->get_check_state(current) : Qt::Unchecked;
}

// Ancestors that do not apply are passed as ZYD_INVALID_FILE_TYPE and skipped. The arguments run
// from the row outwards and the branch from the top down, so a type with just a parent gives
// parent, type. If all three are invalid, the branch is empty and the answer is Qt::Unchecked.
int ZYD_TREE_OUTPUT_FILES::get_check_state(ZYD_FILE_TYPE file_type, ZYD_FILE_TYPE parent_file_type,
                                           ZYD_FILE_TYPE grandparent_file_type) const
{
    std::vector<ZYD_FILE_TYPE> branch;
    for (ZYD_FILE_TYPE type : {grandparent_file_type, parent_file_type, file_type})
        if (type != ZYD_INVALID_FILE_TYPE)
            branch.push_back(type);
    return get_check_state(branch);
}
