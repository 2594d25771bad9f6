// Helpers of the output-type tree tests: the tree's shape as text, rows found by type path, and
// setup models built through the setup assistant.
#pragma once

#include <QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_db.h"
#include "zyd_file_assistant.h"

class ZYD_MODEL_OUTPUT_FILES;

namespace output_tree
{
// "4(20 27 21) 5(21 20) 8": each row's type, its children in brackets.
std::string shape(const ZYD_MODEL_OUTPUT_FILES& model, const QModelIndex& parent = QModelIndex());
// The row of a type path from the top level (column 0); invalid when a type is missing.
QModelIndex row(const ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch);
// Checks or unchecks the row through the Qt interface, as a click does.
bool set_checked(ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch, bool checked);
bool is_checked(const ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch);
bool is_enabled(const ZYD_MODEL_OUTPUT_FILES& model, const std::vector<ZYD_FILE_TYPE>& branch);

// An output file of the setup model written through the assistant (group 5).
void add_output_file(PGM_COMMON_XML_ZYD_ZYD& root, const ZYD_FILE_ASSISTANT::PARAMS& params);
// The output files as "type:name@directory[secondary:name ...]" in model order (types as words).
std::string output_files(PGM_COMMON_XML_ZYD_ZYD& root);
} // namespace output_tree
