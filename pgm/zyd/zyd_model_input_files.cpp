// The input-file model's rows and columns, setData and refresh.
#include "zyd_model_input_files.h"

#include <QColor>
#include <QStringList>

#include <sys/stat.h>

#include "fio_extension.h"
#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_gui_util.h"
#include "zyd_model_input_files_internal.h"
#include "zyd_msgs.h"
#include "zyd_util.h"

using namespace zyd_model_input_files;

namespace
{
const MEM_INITIALIZER zyd_model_input_files_mem_initializer("ZYD");

// headerData() indexes this list by section, so the order must follow COLUMN and the length must
// equal NUMBER_OF_COLUMN. A shorter list would give the last columns an empty header, because the
// range test there uses the size of this list.
const QStringList COLUMN_LABELS{QStringLiteral("File Path"), QStringLiteral("Device"), QStringLiteral("Compression"),
                                QStringLiteral("Encryption"), QStringLiteral("HPS File")};
// The values are the view's column numbers. NUMBER_OF_COLUMN stays last so that it equals the
// count, now 5. A new column goes before it and also needs a label above and a case in data().
enum COLUMN
{
    FILE_PATH_COLUMN,
    DEVICE_COLUMN,
    COMPRESSION_COLUMN,
    ENCRYPTION_COLUMN,
    HPS_FILE_COLUMN,
    NUMBER_OF_COLUMN
};

// The test that must come before each static_cast in this file: class_type is what tells which
// derived element a base pointer really points to. Null gives false, so results of element_of()
// can be passed in unchecked.
bool is_a(const PGM_COMMON_XML_ELEMENT* element, PGM_COMMON_XML_ENUM kind)
{
    return element != nullptr && element->class_type == kind;
}

// Null for bitstream and raw file rows. The device, compression, encryption and HPS columns rely
// on this to stay blank on those rows.
PGM_COMMON_XML_ZYD_PATH* as_image(PGM_COMMON_XML_ELEMENT* element)
{
    return is_a(element, PGM_COMMON_XML_ENUM_PATH) ? static_cast<PGM_COMMON_XML_ZYD_PATH*>(element) : nullptr;
}

// The file type of an image's extension, as the compression and encryption columns read it.
FIO_FILE_TYPE image_file_type(const PGM_COMMON_XML_ZYD_PATH* image)
{
    return fio_get_file_type(fio_get_extension_type(FIO_PATH(image->value).extension()));
}

// Images of other types leave both the compression and the encryption cell blank.
bool is_shown_image_type(FIO_FILE_TYPE type)
{
    return type == FIO_SOF_FILE || type == FIO_PMSF_FILE;
}

QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The file's existence, size and modification time, from one stat.
void stat_signature(const std::string& full_path, bool& exists, std::int64_t& size, std::int64_t& modified_ns)
{
    // A file that cannot be read by stat gets the fixed signature false, 0, 0, so one that stays
    // missing compares equal from call to call. The seconds are widened to 64 bits before the
    // multiplication; 2 s and 5 ns give 2000000005.
    struct stat status = {};
    exists = ::stat(full_path.c_str(), &status) == 0;
    size = exists ? static_cast<std::int64_t>(status.st_size) : 0;
    modified_ns = exists ? static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec : 0;
}
} // namespace

ZYD_MODEL_INPUT_FILES::ZYD_MODEL_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                             std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QObject* parent)
    : QAbstractItemModel(parent), m_zyd(std::move(zyd)), m_cache(std::move(cache))
{
    // The members are tested, not the parameters, which are empty after the moves above. The
    // result is not used here: refresh() and the add methods repeat the test and return early.
    zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__);
}

ZYD_MODEL_INPUT_FILES::~ZYD_MODEL_INPUT_FILES() = default;

// The pointer in an index does not own its element, so an index must not outlive it; changes to
// the tree therefore belong inside a reset or a row insertion. Both index() and parent() store a
// PGM_COMMON_XML_ELEMENT pointer, and the cast back from void is right only for that exact type.
// Null stands for the invisible root.
PGM_COMMON_XML_ELEMENT* ZYD_MODEL_INPUT_FILES::element_of(const QModelIndex& index)
{
    return index.isValid() ? static_cast<PGM_COMMON_XML_ELEMENT*>(index.internalPointer()) : nullptr;
}

void ZYD_MODEL_INPUT_FILES::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    // The old tree may be freed by the assignment, so the reset has to begin first: it tells views
    // to drop indexes that still point into that tree. The stored file checks go with it, and the
    // rows of the new tree are checked afresh.
    beginResetModel();
    m_zyd = std::move(zyd);
    m_file_checks.clear();
    endResetModel();
}

// ---- shape ----

int ZYD_MODEL_INPUT_FILES::top_level_count() const
{
    // Bitstreams take the first top-level rows and raw files follow. top_level_item(),
    // bitstream_row() and raw_file_row() all count on this order.
    return static_cast<int>(ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get()).size() +
                            ZYD_FILE_ASSISTANT::get_raw_file_elements(m_zyd.get()).size());
}

// With 2 bitstreams and 3 raw files, row 1 is the second bitstream, row 3 gives raw_row 1, the
// second raw file, and row 5 gives raw_row 3, which is past the end and returns null.
PGM_COMMON_XML_ELEMENT* ZYD_MODEL_INPUT_FILES::top_level_item(int row) const
{
    const auto bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get());
    if (row < 0)
        return nullptr;
    if (static_cast<std::size_t>(row) < bitstreams.size())
        return bitstreams[row];
    const auto raw_files = ZYD_FILE_ASSISTANT::get_raw_file_elements(m_zyd.get());
    const std::size_t raw_row = static_cast<std::size_t>(row) - bitstreams.size();
    return raw_row < raw_files.size() ? raw_files[raw_row] : nullptr;
}

QModelIndex ZYD_MODEL_INPUT_FILES::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex() compares with rowCount() and columnCount(), so a negative or too large position
    // ends here, as does a parent that is an image or a raw file, since those have no rows.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    PGM_COMMON_XML_ELEMENT* parent_element = element_of(parent);
    PGM_COMMON_XML_ELEMENT* element = nullptr;
    if (parent_element == nullptr)
        element = top_level_item(row);
    else if (is_a(parent_element, PGM_COMMON_XML_ENUM_BITSTREAM))
    {
        const auto& images = static_cast<PGM_COMMON_XML_ZYD_BITSTREAM*>(parent_element)->path;
        if (static_cast<std::size_t>(row) < images.size())
            element = images[row];
    }
    // The same element pointer is stored for each column of a row; only the column number tells
    // the cells apart.
    return element == nullptr ? QModelIndex() : createIndex(row, column, element);
}

// Only images have a parent; bitstreams and raw files are top level and get an invalid index. An
// element does not know its row, so the bitstream is searched for by address in the current list.
// The result is in column 0, the column Qt models use for parents by convention.
QModelIndex ZYD_MODEL_INPUT_FILES::parent(const QModelIndex& index) const
{
    PGM_COMMON_XML_ELEMENT* image = as_image(element_of(index));
    if (image == nullptr)
        return QModelIndex();
    PGM_COMMON_XML_ELEMENT* bitstream = image->get_parent(nullptr);
    if (bitstream == nullptr)
        return QModelIndex();
    const auto bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get());
    for (std::size_t row = 0; row < bitstreams.size(); ++row)
        if (bitstreams[row] == bitstream)
            return createIndex(static_cast<int>(row), 0, bitstream);
    return QModelIndex();
}

int ZYD_MODEL_INPUT_FILES::rowCount(const QModelIndex& parent) const
{
    PGM_COMMON_XML_ELEMENT* element = element_of(parent);
    // A null element has two causes: an invalid index is the root and has the top-level rows,
    // while a valid index without a pointer has none.
    if (element == nullptr)
        return parent.isValid() ? 0 : top_level_count();
    if (is_a(element, PGM_COMMON_XML_ENUM_BITSTREAM))
        return static_cast<int>(static_cast<PGM_COMMON_XML_ZYD_BITSTREAM*>(element)->path.size());
    return 0;
}

int ZYD_MODEL_INPUT_FILES::columnCount(const QModelIndex&) const
{
    return NUMBER_OF_COLUMN;
}

// Also the row of the first raw file, which is why raw_file_row() adds it and add_bitstream()
// inserts there.
int ZYD_MODEL_INPUT_FILES::bitstream_row_count() const
{
    return static_cast<int>(ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get()).size());
}

// Gives -1 for an unknown id; callers must test for it before building an index.
int ZYD_MODEL_INPUT_FILES::bitstream_row(const std::string& bitstream_id) const
{
    const auto bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get());
    for (std::size_t row = 0; row < bitstreams.size(); ++row)
        if (bitstreams[row]->attribute.id == bitstream_id)
            return static_cast<int>(row);
    return -1;
}

// With 2 bitstreams, the second raw file is at position 1 of its list and so at row 3. An unknown
// id gives -1, without the offset.
int ZYD_MODEL_INPUT_FILES::raw_file_row(const std::string& raw_file_id) const
{
    const auto raw_files = ZYD_FILE_ASSISTANT::get_raw_file_elements(m_zyd.get());
    for (std::size_t row = 0; row < raw_files.size(); ++row)
        if (raw_files[row]->attribute.id == raw_file_id)
            return bitstream_row_count() + static_cast<int>(row);
    return -1;
}

// ---- columns ----

QVariant ZYD_MODEL_INPUT_FILES::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Roles are not filtered here; each column function decides which ones it answers and returns
    // an empty QVariant for the rest.
    switch (index.column())
    {
    case FILE_PATH_COLUMN:
        return get_file_path_column_data(index, role);
    case DEVICE_COLUMN:
        return get_device_column_data(index, role);
    case COMPRESSION_COLUMN:
        return get_compression_column_data(index, role);
    case ENCRYPTION_COLUMN:
        return get_encryption_column_data(index, role);
    case HPS_FILE_COLUMN:
        return get_hps_file_column_data(index, role);
    default:
        return QVariant();
    }
}

// Views ask for data at each repaint, so the precheck result is kept and reused while the file's
// signature stays the same. The flag is part of the key because one path can pass as a raw file
// and fail as an image. The returned reference points into m_file_checks, which set_zyd() clears,
// so use it at once.
const ZYD_MODEL_INPUT_FILES::FILE_CHECK& ZYD_MODEL_INPUT_FILES::check_file(const FIO_PATH& file, bool check_rbf) const
{
    const std::string full_path = file.fullpath();
    FILE_CHECK& check = m_file_checks[(check_rbf ? "1" : "0") + full_path];
    // While a task reads an image, the core library is the task's: the last check answers, and
    // a file never checked counts as passed until the next repaint after the task.
    if (m_cache->m_task_running)
    {
        // The checked flag stays false, so the first call after the task still runs the real
        // precheck.
        if (!check.checked)
            check.passed = true;
        return check;
    }
    bool exists = false;
    std::int64_t size = 0, modified_ns = 0;
    stat_signature(full_path, exists, size, modified_ns);
    // A file that appears, vanishes, or changes in size or time is checked again. A rewrite that
    // keeps both size and time is not noticed.
    if (check.checked && check.exists == exists && check.size == size && check.modified_ns == modified_ns)
        return check;
    const PGM_DEVICE* device = nullptr;
    std::string device_name;
    // The signature was taken before this call on purpose: if the file is written meanwhile, the
    // stored time is already old and the next call checks again. The device outputs are required
    // by the call but not used.
    check.passed = ZYD_UTIL::precheck_input_file(file, &device, device_name, check.reason, check_rbf);
    check.checked = true;
    check.exists = exists;
    check.size = size;
    check.modified_ns = modified_ns;
    return check;
}

QVariant ZYD_MODEL_INPUT_FILES::get_file_path_column_data(const QModelIndex& index, int role) const
{
    PGM_COMMON_XML_ELEMENT* element = element_of(index);
    std::string id;
    FIO_PATH file;
    // Images are checked with true and raw files with false, as in read_input_image() and
    // refresh(), so that the colour of a row agrees with what those accept.
    bool check_rbf = false;
    if (is_a(element, PGM_COMMON_XML_ENUM_BITSTREAM))
        id = static_cast<PGM_COMMON_XML_ZYD_BITSTREAM*>(element)->attribute.id;
    else if (is_a(element, PGM_COMMON_XML_ENUM_PATH))
    {
        file = static_cast<PGM_COMMON_XML_ZYD_PATH*>(element)->value;
        check_rbf = true;
    }
    else if (is_a(element, PGM_COMMON_XML_ENUM_RAW_FILE))
        file = static_cast<PGM_COMMON_XML_ZYD_RAW_FILE*>(element)->value;
    file = ZYD_GUI_UTIL::make_path_absolute(file);
    const std::string full_path = file.fullpath();
    // Only the tooltip and the colour need the precheck; the displayed text comes from the tree
    // alone.
    switch (role)
    {
    case Qt::DisplayRole:
        if (!id.empty())
            return utf8(id);
        return full_path.empty() ? QVariant() : QVariant(utf8(file.filename()));
    case Qt::ToolTipRole:
    {
        if (full_path.empty())
            return QVariant();
        const FILE_CHECK& check = check_file(file, check_rbf);
        return utf8(check.passed ? full_path : check.reason);
    }
    case Qt::ForegroundRole:
        // An empty path is black and is not checked, because the left side of the condition
        // already decides.
        return QColor(full_path.empty() || check_file(file, check_rbf).passed ? Qt::black : Qt::red);
    default:
        return QVariant();
    }
}

QVariant ZYD_MODEL_INPUT_FILES::get_device_column_data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || as_image(element_of(index)) == nullptr)
        return QVariant();
    // The name comes from the cache, which the first accepted image fills, so all image rows show
    // the same device.
    return utf8(m_cache->m_device_name).toUpper();
}

QVariant ZYD_MODEL_INPUT_FILES::get_compression_column_data(const QModelIndex& index, int role) const
{
    const PGM_COMMON_XML_ZYD_PATH* image = as_image(element_of(index));
    if (role != Qt::DisplayRole || image == nullptr)
        return QVariant();
    const FIO_FILE_TYPE type = image_file_type(image);
    // Reached only for the display role, so the other roles of a repaint do not repeat the debug
    // message.
    if (!is_shown_image_type(type))
    {
        msg_vdebug_impl(2, "unknown input file type %d (SOF=%d, PMSF=%d)", static_cast<int>(type),
                        static_cast<int>(FIO_SOF_FILE), static_cast<int>(FIO_PMSF_FILE));
        return QVariant();
    }
    // For a shared signing family the cell reads On whatever the compression attribute says.
    const bool on = is_shared_signing_family(m_cache->m_family) || image->attribute.compression;
    return on ? tr("On") : tr("Off");
}

QVariant ZYD_MODEL_INPUT_FILES::get_encryption_column_data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
    {
        internal_error("index.isValid()", __LINE__);
        return QVariant();
    }
    PGM_COMMON_XML_ELEMENT* element = element_of(index);
    if (element == nullptr)
    {
        internal_error("element != nullptr", __LINE__);
        return QVariant();
    }
    const PGM_COMMON_XML_ZYD_PATH* image = as_image(element);
    if (role != Qt::DisplayRole || image == nullptr || !is_shown_image_type(image_file_type(image)))
        return QVariant();
    bool on = image->attribute.encryption;
    // For these families the attribute is overruled by what update_cache() read from the file. The
    // lookup uses the absolute path, the form refresh() stores; a path not in the map shows Off.
    if (is_shared_signing_family(m_cache->m_family))
    {
        const auto found = m_cache->m_encryption_by_path.find(ZYD_GUI_UTIL::make_path_absolute(image->value).fullpath());
        on = found != m_cache->m_encryption_by_path.end() && found->second;
    }
    return on ? tr("On") : tr("Off");
}

QVariant ZYD_MODEL_INPUT_FILES::get_hps_file_column_data(const QModelIndex& index, int role) const
{
    const PGM_COMMON_XML_ZYD_PATH* image = as_image(element_of(index));
    if (image == nullptr || image->attribute.hps_path.empty())
        return QVariant();
    // The cell has the bare file name and the tooltip the path as stored, without making it
    // absolute.
    if (role == Qt::DisplayRole)
        return utf8(FIO_PATH(image->attribute.hps_path).filename());
    if (role == Qt::ToolTipRole)
        return utf8(image->attribute.hps_path);
    return QVariant();
}

QVariant ZYD_MODEL_INPUT_FILES::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= COLUMN_LABELS.size())
        return QVariant();
    return COLUMN_LABELS[section];
}

// ---- setData ----

bool ZYD_MODEL_INPUT_FILES::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the path column can be written. dataChanged is sent after a successful write and not
    // for a refused one; input_files_changed is not sent from here.
    if (!index.isValid() || !value.isValid() || index.column() != FILE_PATH_COLUMN)
        return false;
    if (!set_file_path_column_data(index, value, role))
        return false;
    emit dataChanged(index, index);
    return true;
}

bool ZYD_MODEL_INPUT_FILES::set_file_path_column_data(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
    {
        internal_error("index.isValid()", __LINE__);
        return false;
    }
    if (!value.isValid())
    {
        internal_error("value.isValid()", __LINE__);
        return false;
    }
    // Writes must use Qt::DisplayRole; a call with Qt::EditRole returns false.
    if (role != Qt::DisplayRole || !value.canConvert<QString>())
        return false;
    PGM_COMMON_XML_ELEMENT* element = element_of(index);
    // The text goes to the element itself through write_string(), so only the three kinds that
    // this model shows as rows are let through.
    if (!is_a(element, PGM_COMMON_XML_ENUM_BITSTREAM) && !is_a(element, PGM_COMMON_XML_ENUM_PATH) &&
        !is_a(element, PGM_COMMON_XML_ENUM_RAW_FILE))
        return false;
    return element->write_string(value.toString().toUtf8().toStdString());
}

// ---- refresh ----

void ZYD_MODEL_INPUT_FILES::refresh()
{
    if (!zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__))
        return;
    const auto bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get());
    const auto raw_files = ZYD_FILE_ASSISTANT::get_raw_file_elements(m_zyd.get());
    const bool has_inputs = !bitstreams.empty() || !raw_files.empty();
    std::string missing;
    // Only the first image of a bitstream feeds the cache; its other images show red when missing.
    for (const PGM_COMMON_XML_ZYD_BITSTREAM* bitstream : bitstreams)
    {
        // front() on an empty list is undefined, so a bitstream without images has to be skipped.
        if (bitstream->path.empty())
            continue;
        // The path is resolved for reading, but the message lists the text as stored, which is
        // what the user entered or loaded.
        const std::string& text = bitstream->path.front()->value;
        const FIO_PATH image = ZYD_GUI_UTIL::make_path_absolute(text);
        const ZYD_INPUT_IMAGE_INFO info = read_input_image(image);
        // The cache is filled before the reset below, so the repaint of the new rows already finds
        // the device name and the encryption values.
        if (info.valid)
            update_cache(image, info);
        else
            missing += text + " ";
    }
    for (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file : raw_files)
    {
        const PGM_DEVICE* device = nullptr;
        std::string device_name, reason;
        if (!ZYD_UTIL::precheck_input_file(ZYD_GUI_UTIL::make_path_absolute(raw_file->value), &device, device_name,
                                           reason, false))
            missing += raw_file->value + " ";
    }
    // Boxes and signals come after the reset: slots and repaints they lead to see the new rows.
    beginResetModel();
    endResetModel();
    // The translated text holds the marker %s, which QString::arg() does not recognise, hence the
    // replace().
    if (!missing.empty())
        zyd_gui::show_message(QMessageBox::Critical,
                              tr("Cannot find %s. Make sure the file(s) is located at the expected location or remove "
                                 "the incorrect file path and add the new file path.")
                                  .replace(QStringLiteral("%s"), utf8(missing)));
    // An empty name tells listeners that there is no device, because neither a bitstream nor a raw
    // file is left.
    if (!has_inputs)
        emit device_changed(QString());
    emit input_files_changed();
}
