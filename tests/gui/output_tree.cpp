/*
 * Turns an output-type tree model and the setup's output files into short strings and yes/no
 * answers that tests can compare in one line. Rows are addressed by a path of types instead of row
 * numbers: row() resolves the path, and set_checked, is_checked and is_enabled build on it. The
 * setup side is separate: add_output_file writes through the assistant and output_files reads the
 * result back as text.
 */
#include "output_tree.h"

#include <gtest/gtest.h>

#include "zyd_model_output_files.h"

namespace output_tree
{
std::string shape(const ZYD_MODEL_OUTPUT_FILES& model, const QModelIndex& parent)
{
    std::string text;
    for (int r = 0; r < model.rowCount(parent); ++r)
    {
        const QModelIndex index = model.index(r, 0, parent);
        text += (text.empty() ? "" : " ") + std::to_string(model.get_file_type(index));
        // The recursion ends at a row without children, whose shape is empty, so leaves get no
        // brackets.
        const std::string children = shape(model, index);
        if (!children.empty())
            text += "(" + children + ")";
    }
    return text;
}

// Walks down one level per type, and the first matching row wins when siblings share a type. An
// empty path gives the invalid root index, the same result as a missing type.
QModelIndex row(const ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch)
{
    QModelIndex current;
    for (ZYD_FILE_TYPE type : branch)
    {
        QModelIndex found;
        for (int r = 0; r < model.rowCount(current) && !found.isValid(); ++r)
            if (model.get_file_type(model.index(r, 0, current)) == type)
                found = model.index(r, 0, current);
        if (!found.isValid())
            return QModelIndex();
        current = found;
    }
    return current;
}

bool set_checked(ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch, bool checked)
{
    const QModelIndex index = row(model, branch);
    // A non-fatal check: a wrong path fails the test, but setData still runs with the invalid
    // index.
    EXPECT_TRUE(index.isValid()) << "no row for the path";
    return model.setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool is_checked(const ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch)
{
    return model.get_check_state(row(model, branch)) == Qt::Checked;
}

bool is_enabled(const ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch)
{
    return (model.flags(row(model, branch)) & Qt::ItemIsEnabled) != 0;
}

void add_output_file(PGM_COMMON_XML_ZYD_ZYD& root, const ZYD_FILE_ASSISTANT::PARAMS& params)
{
    // ASSERT leaves this helper alone, so the calling test carries on after a failure.
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(&root, ZYD_CMD_OPT_OUTPUT_FILE, params));
}

std::string output_files(PGM_COMMON_XML_ZYD_ZYD& root)
{
    std::string text;
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* file : ZYD_FILE_ASSISTANT::get_output_file_elements(&root))
    {
        text += (text.empty() ? "" : " ") + std::to_string(file->attribute.type) + ":" + file->attribute.name + "@" +
                file->attribute.directory;
        if (file->attribute.cvp)
            text += "+cvp";
        if (file->attribute.hps)
            text += "+hps";
        std::string secondaries;
        for (PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(file))
            secondaries += (secondaries.empty() ? "" : " ") + std::to_string(secondary->attribute.type) + ":" +
                           secondary->attribute.name;
        if (!secondaries.empty())
            text += "[" + secondaries + "]";
    }
    return text;
}
} // namespace output_tree
