// Private to the three files of the input-file model: its unit's name for reports, the texts and
// numbers its parts share, and the guard of its row notifications.
#pragma once

#include <memory>
#include <string>

#include "dev_family.h"
#include "msg_export.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"
#include "zyd_model_input_files.h"

namespace zyd_model_input_files
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_model_input_files";
// The ids of new inputs: the prefix and the smallest free number from 1.
constexpr const char* BITSTREAM_ID_PREFIX = "Bitstream_";
constexpr const char* RAW_FILE_ID_PREFIX = "Raw_File_";

inline void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

// Shows a notice of the catalogue, a refusal as a warning, and deletes it.
inline void show(MSG_O* message, bool refusal = false)
{
    const std::unique_ptr<MSG_O> owned(message);
    owned->set_refusal(refusal);
    owned->display(nullptr);
}

// Posts an info of the catalogue and deletes it.
inline void post(MSG_I* message)
{
    const std::unique_ptr<MSG_I> owned(message);
    MSG_POST(owned.get());
}

// The families whose images share their signing settings.
inline bool is_shared_signing_family(DEV_FAMILY_ENUM family)
{
    return family == DEV_FAMILY_ZERKVARN || family == DEV_FAMILY_JOLTVARN || family == DEV_FAMILY_QALKREN;
}

inline bool set(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group,
                const ZYD_FILE_ASSISTANT::PARAMS& list)
{
    return ZYD_FILE_ASSISTANT::set(root, group, list);
}

inline bool remove(PGM_COMMON_XML_ZYD_ZYD* root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group,
                   const ZYD_FILE_ASSISTANT::PARAMS& list)
{
    return ZYD_FILE_ASSISTANT::remove(root, group, list);
}
} // namespace zyd_model_input_files

// Pairs the begin of one row's insertion or removal with its end however the change ends. A
// change that did not happen as announced (a refused write) resets the model after the end, so
// the view reads the rows again.
class ZYD_MODEL_INPUT_FILES::ROWS_CHANGE
{
public:
    enum KIND
    {
        INSERT,
        REMOVE
    };

    ROWS_CHANGE(ZYD_MODEL_INPUT_FILES& model, KIND kind, const QModelIndex& parent, int row)
        : m_model(model), m_kind(kind)
    {
        if (m_kind == INSERT)
            m_model.beginInsertRows(parent, row, row);
        else
            m_model.beginRemoveRows(parent, row, row);
    }
    ~ROWS_CHANGE()
    {
        if (m_kind == INSERT)
            m_model.endInsertRows();
        else
            m_model.endRemoveRows();
        if (m_failed)
        {
            m_model.beginResetModel();
            m_model.endResetModel();
        }
    }
    ROWS_CHANGE(const ROWS_CHANGE&) = delete;
    ROWS_CHANGE& operator=(const ROWS_CHANGE&) = delete;

    void fail() { m_failed = true; }

private:
    ZYD_MODEL_INPUT_FILES& m_model;
    KIND m_kind;
    bool m_failed = false;
};
