// The output-type tree view over the output-type model, which it creates and owns: checked rows
// show their children, unchecked ones hide them, the description column is as wide as its longest
// text, and it answers which type path is selected.
#ifndef ZYD_TREE_OUTPUT_FILES_H
#define ZYD_TREE_OUTPUT_FILES_H

#include <memory>
#include <vector>

#include "bfcq_widgets.h"
#include "zyd_db.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_ZYD;
class ZYD_MODEL_OUTPUT_FILES;

class ZYD_TREE_OUTPUT_FILES : public BFCQ_TREE_VIEW
{
    Q_OBJECT

public:
    ZYD_TREE_OUTPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                          QWidget* parent = nullptr);

    // Keeps the new setup model and hands it to the item model; the rows stay until refresh.
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    void refresh();
    void clear();
    // The types from the top level down to the current row; empty without a selection.
    std::vector<ZYD_FILE_TYPE> get_current_file_type() const;
    // The check state of the row a type path leads to; unchecked for the empty path.
    int get_check_state(const std::vector<ZYD_FILE_TYPE>& branch) const;
    // The same for the path of those of the three types that are not 34, grandparent first.
    int get_check_state(ZYD_FILE_TYPE file_type, ZYD_FILE_TYPE parent_file_type,
                        ZYD_FILE_TYPE grandparent_file_type) const;

signals:
    void check_state_changed();
    void selection_changed();

public slots:
    void update_file_name(const QString& name);
    // Expands a checked row and, below it, every checked row; collapses an unchecked one.
    void update_children_visibility(const QModelIndex& index);

protected:
    // A description cut short by a narrow column shows whole in the row's tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    ZYD_MODEL_OUTPUT_FILES* output_model() const;
    // The width the description column needs for its longest text, collapsed rows included.
    int description_width() const;
    int description_width(const QModelIndex& parent, int depth) const;

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
};

#endif
