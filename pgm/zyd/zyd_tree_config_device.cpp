/*
 * Shows the flash device configuration as a tree and hands edits to a ZYD_MODEL_CONFIG_DEVICE that
 * the constructor creates and installs. The model's change signals are passed on as the tree's
 * own, so listeners connect to the tree and need no access to the model. Rows that the model
 * inserts or changes are measured, and their columns grow to fit the texts. Calls that touch the
 * model go through a checked lookup, because the view itself stores it as a general item model.
 */
#include "zyd_tree_config_device.h"

#include <QHeaderView>

#include "mem_export.h"
#include "zyd_gui_internal.h"
#include "zyd_model_config_device.h"

namespace
{
// Reported together with __LINE__, so that an internal error names its place.
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_tree_config_device";
const MEM_INITIALIZER zyd_tree_config_device_mem_initializer("ZYD");

// These numbers serve both as model columns and as header sections, so they must follow the
// model's column order.
constexpr int DEVICE_COLUMN = 0;
constexpr int DEVICE_COLUMN_WIDTH = 240;
constexpr int START_COLUMN = 1;
constexpr int END_COLUMN = 2;
// This column is not among the fitted ones: it starts at 320 pixels and long paths do not widen
// it.
constexpr int INPUT_FILE_COLUMN = 3;
constexpr int INPUT_FILE_COLUMN_WIDTH = 320;
// The columns that widen to their texts.
constexpr int FITTED_COLUMNS[] = {DEVICE_COLUMN, START_COLUMN, END_COLUMN};

} // namespace

// The members copy the shared pointers and the body then moves the parameters into the model, so
// the body must not read zyd or cache after that move.
ZYD_TREE_CONFIG_DEVICE::ZYD_TREE_CONFIG_DEVICE(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                               std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QWidget* parent)
    : BFCQ_TREE_VIEW(parent, 0), m_zyd(zyd), m_cache(cache)
{
    auto* model = new ZYD_MODEL_CONFIG_DEVICE(std::move(zyd), std::move(cache), this);
    // setModel() creates the selection model, so it has to come before the connection to
    // selectionModel() below.
    setModel(model);
    auto* header = new QHeaderView(Qt::Horizontal);
    // A header has no sections until it has a model, and resizing a section that does not exist
    // has no effect.
    header->setModel(model);
    header->resizeSection(DEVICE_COLUMN, DEVICE_COLUMN_WIDTH);
    header->resizeSection(INPUT_FILE_COLUMN, INPUT_FILE_COLUMN_WIDTH);
    setHeader(header);
    using zyd_gui::safe_connect;
    safe_connect(selectionModel(), SIGNAL(currentChanged(QModelIndex, QModelIndex)), this,
                 SIGNAL(current_changed(QModelIndex, QModelIndex)), SOURCE_UNIT, __LINE__);
    safe_connect(model, SIGNAL(config_device_changed()), this, SIGNAL(config_device_changed()), SOURCE_UNIT, __LINE__);
    // Inserted rows are measured as they arrive, so an added partition or MBR entry needs no
    // explicit fitting by the caller.
    safe_connect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), this, SLOT(fit_rows(QModelIndex, int, int)),
                 SOURCE_UNIT, __LINE__);
    // The slot takes two of the signal's three arguments; Qt drops the list of roles.
    safe_connect(model, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)), this,
                 SLOT(fit_changed_rows(QModelIndex, QModelIndex)), SOURCE_UNIT, __LINE__);
    safe_connect(model, SIGNAL(partition_changed()), this, SIGNAL(partition_changed()), SOURCE_UNIT, __LINE__);
}

ZYD_TREE_CONFIG_DEVICE::~ZYD_TREE_CONFIG_DEVICE() = default;

// Gives null, after reporting it, when the view has no model or one of another type. Callers must
// therefore test the result.
ZYD_MODEL_CONFIG_DEVICE* ZYD_TREE_CONFIG_DEVICE::item_model() const
{
    auto* model = qobject_cast<ZYD_MODEL_CONFIG_DEVICE*>(this->model());
    if (model == nullptr)
        zyd_gui::internal_error("model != nullptr", SOURCE_UNIT, __LINE__);
    return model;
}

void ZYD_TREE_CONFIG_DEVICE::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    if (zyd == nullptr)
    {
        zyd_gui::internal_error("zyd != nullptr", SOURCE_UNIT, __LINE__);
        return;
    }
    // The tree keeps its own copy before the pointer is moved to the model. It changes even when
    // the model lookup fails.
    m_zyd = zyd;
    if (ZYD_MODEL_CONFIG_DEVICE* model = item_model())
        model->set_zyd(std::move(zyd));
}

void ZYD_TREE_CONFIG_DEVICE::refresh()
{
    ZYD_MODEL_CONFIG_DEVICE* model = item_model();
    if (model == nullptr)
        return;
    // The order matters: the model builds its rows, the rows are expanded, and then the columns
    // are measured. sizeHintForColumn() looks at laid-out rows, so children of a collapsed row
    // would not count.
    model->refresh();
    for (int row = 0; row < model->rowCount(QModelIndex()); ++row)
        recursive_expand(model->index(row, 0, QModelIndex()));
    fit_columns();
}

void ZYD_TREE_CONFIG_DEVICE::fit_columns()
{
    // Reserved MBR entry names are longer than the Device column, and a full address is longer than
    // the default width in common fonts.
    for (const int column : FITTED_COLUMNS)
        widen_column(column, sizeHintForColumn(column));
}

// Measures just the given rows under one parent, expanded or not, which is cheaper than fitting
// whole columns on every model change.
void ZYD_TREE_CONFIG_DEVICE::fit_rows(const QModelIndex& parent, int first, int last)
{
    // Counts the indentation steps in front of a cell. With a decorated root, a top-level row has
    // depth 1 and a row under a device has depth 2.
    int depth = rootIsDecorated() ? 1 : 0;
    for (QModelIndex holder = parent; holder.isValid(); holder = holder.parent())
        ++depth;
    for (int row = first; row <= last; ++row)
        for (const int column : FITTED_COLUMNS)
        {
            // sizeHintForIndex() covers the cell without its indentation, so the tree column adds
            // it here; sizeHintForColumn() in fit_columns() includes it already. With a hint of
            // 210, depth 2 and an indentation of 20, the width needed is 250, which widens the
            // initial 240.
            const QModelIndex cell = model()->index(row, column, parent);
            widen_column(column, sizeHintForIndex(cell).width() + (column == DEVICE_COLUMN ? depth * indentation() : 0));
        }
}

void ZYD_TREE_CONFIG_DEVICE::fit_changed_rows(const QModelIndex& top_left, const QModelIndex& bottom_right)
{
    // Both corners of a dataChanged range share one parent, so the first one supplies it. The
    // corners' columns are ignored and all fitted columns of these rows are measured.
    if (top_left.isValid() && bottom_right.isValid())
        fit_rows(top_left.parent(), top_left.row(), bottom_right.row());
}

void ZYD_TREE_CONFIG_DEVICE::widen_column(int column, int width)
{
    // Columns grow and never shrink here, so a width the user has enlarged survives later fitting.
    // A hint of -1, which Qt gives without a model, changes nothing.
    if (width > columnWidth(column))
        setColumnWidth(column, width);
}

void ZYD_TREE_CONFIG_DEVICE::add_device(const std::string& device_name, bool flag)
{
    ZYD_MODEL_CONFIG_DEVICE* model = item_model();
    if (model == nullptr)
        return;
    // The model returns the new top-level row, which is needed to open the device together with
    // whatever children it was created with.
    const int row = model->add_device(device_name, flag);
    recursive_expand(model->index(row, 0, QModelIndex()));
    fit_columns();
}

// Opens the row and then everything below it, depth first; a row without children ends the
// descent.
void ZYD_TREE_CONFIG_DEVICE::recursive_expand(const QModelIndex& index)
{
    expand(index);
    const QAbstractItemModel* model = index.model();
    // An invalid index has no model, so a row that could not be found ends here without an error.
    if (model == nullptr)
        return;
    for (int row = 0; row < model->rowCount(index); ++row)
        recursive_expand(model->index(row, 0, index));
}

// Without a model the result is an empty string, so callers cannot tell that case from an empty
// device name.
std::string ZYD_TREE_CONFIG_DEVICE::get_device(int row) const
{
    const ZYD_MODEL_CONFIG_DEVICE* model = item_model();
    return model == nullptr ? std::string() : model->get_device(row);
}

QModelIndex ZYD_TREE_CONFIG_DEVICE::parent(const QModelIndex& index) const
{
    const ZYD_MODEL_CONFIG_DEVICE* model = item_model();
    return model == nullptr ? QModelIndex() : model->parent(index);
}

// The lambdas here and below capture their arguments by reference, so forward() must run them
// before it returns and must not store them.
void ZYD_TREE_CONFIG_DEVICE::clear()
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) { model.clear(); });
}

void ZYD_TREE_CONFIG_DEVICE::update_device(const std::string& flash_device_id, const DSET_JKQ_DEV_OPTIONS_INFO& options)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) { model.update_device(flash_device_id, options); });
}

// An MBR entry has a type but takes no fixed-address or page settings, unlike the partitions
// below.
void ZYD_TREE_CONFIG_DEVICE::add_mbr(const std::string& id, const std::string& type, const std::string& s_addr,
                                     const std::string& e_addr, const std::string& input_id,
                                     const std::string& flash_device_id)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) {
        model.add_mbr(id, type, s_addr, e_addr, input_id, flash_device_id);
    });
}

void ZYD_TREE_CONFIG_DEVICE::add_partition(const std::string& id, bool reserved, const std::string& s_addr,
                                           const std::string& e_addr, const std::string& input_id,
                                           const std::string& flash_device_id, bool fixed_s_addr, bool fixed_e_addr,
                                           bool use_page, unsigned page)
{
    // The two zeros fill model parameters that callers of the tree cannot set; add_mbr_partition()
    // does the same.
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) {
        model.add_partition(id, reserved, s_addr, e_addr, input_id, flash_device_id, 0, 0, fixed_s_addr, fixed_e_addr,
                            use_page, page);
    });
}

void ZYD_TREE_CONFIG_DEVICE::add_mbr_partition(const std::string& id, bool reserved, const std::string& s_addr,
                                               const std::string& e_addr, const std::string& input_id,
                                               const std::string& mbr_id, const std::string& flash_device_id,
                                               bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) {
        model.add_mbr_partition(id, reserved, s_addr, e_addr, input_id, mbr_id, flash_device_id, 0, 0, fixed_s_addr,
                                fixed_e_addr, use_page, page);
    });
}

// The entry is looked up by old_id and may be renamed to new_id. Both are plain strings, so the
// compiler does not notice if a caller swaps them.
void ZYD_TREE_CONFIG_DEVICE::update_partition(const std::string& new_id, const std::string& s_addr,
                                              const std::string& e_addr, const std::string& input_id,
                                              const std::string& old_id, const std::string& flash_device_id,
                                              bool fixed_s_addr, bool fixed_e_addr, bool use_page, unsigned page)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) {
        model.update_partition(new_id, s_addr, e_addr, input_id, old_id, flash_device_id, fixed_s_addr, fixed_e_addr,
                               use_page, page);
    });
}

// This overload hands over a list of raw file ids and leaves the id and addresses out of the call.
void ZYD_TREE_CONFIG_DEVICE::update_partition(const std::string& id, const std::string& flash_device_id,
                                              const std::vector<std::string>& raw_file_ids)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) { model.update_partition(id, flash_device_id, raw_file_ids); });
}

void ZYD_TREE_CONFIG_DEVICE::update_mbr(const std::string& new_id, const std::string& type, const std::string& s_addr,
                                        const std::string& e_addr, const std::string& input_id,
                                        const std::string& old_id, const std::string& flash_device_id)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) {
        model.update_mbr(new_id, type, s_addr, e_addr, input_id, old_id, flash_device_id);
    });
}

// The entry is named by three ids, going outwards: its own old id, its MBR and its flash device.
void ZYD_TREE_CONFIG_DEVICE::update_mbr_partition(const std::string& new_id, const std::string& s_addr,
                                                  const std::string& e_addr, const std::string& input_id,
                                                  const std::string& old_id, const std::string& mbr_id,
                                                  const std::string& flash_device_id, bool fixed_s_addr,
                                                  bool fixed_e_addr, bool use_page, unsigned page)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) {
        model.update_mbr_partition(new_id, s_addr, e_addr, input_id, old_id, mbr_id, flash_device_id, fixed_s_addr,
                                   fixed_e_addr, use_page, page);
    });
}

void ZYD_TREE_CONFIG_DEVICE::update_mbr_partition(const std::string& id, const std::string& mbr_id,
                                                  const std::string& flash_device_id,
                                                  const std::vector<std::string>& raw_file_ids)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) {
        model.update_mbr_partition(id, mbr_id, flash_device_id, raw_file_ids);
    });
}

void ZYD_TREE_CONFIG_DEVICE::remove_device(const std::string& flash_device_id)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) { model.remove_device(flash_device_id); });
}

void ZYD_TREE_CONFIG_DEVICE::remove_partition(const std::string& id, const std::string& flash_device_id)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) { model.remove_partition(id, flash_device_id); });
}

void ZYD_TREE_CONFIG_DEVICE::remove_mbr(const std::string& id, const std::string& flash_device_id)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) { model.remove_mbr(id, flash_device_id); });
}

// mbr_id separates this from remove_partition(), which names a partition by its device alone.
void ZYD_TREE_CONFIG_DEVICE::remove_mbr_partition(const std::string& id, const std::string& mbr_id,
                                                  const std::string& flash_device_id)
{
    forward([&](ZYD_MODEL_CONFIG_DEVICE& model) { model.remove_mbr_partition(id, mbr_id, flash_device_id); });
}
