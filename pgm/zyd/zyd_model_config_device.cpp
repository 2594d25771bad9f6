// The configuration-device model: its tree structure, its cells and its resets.
#include "zyd_model_config_device.h"

#include <QStringList>

#include "fio_extension.h"
#include "fio_path.h"
#include "mem_export.h"
#include "zyd_flash_layout_inputs_internal.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_model_config_device_internal.h"
#include "zyd_util.h"

using namespace zyd_model_config_device;

namespace
{
const MEM_INITIALIZER zyd_model_config_device_mem_initializer("ZYD");

const QStringList COLUMN_LABELS{"Device", "Start", "End", "Input File"};

// Each value is a place in COLUMN_LABELS, so the two must keep the same order. A new column also
// needs its case in data, or its cells stay blank.
enum COLUMN
{
    DEVICE_COLUMN = 0,
    START_COLUMN = 1,
    END_COLUMN = 2,
    INPUT_FILE_COLUMN = 3,
};

// An address cell: "<auto>" for the writer's choice, "0x%08X" of what the engine reads from the
// text, and a text the engine cannot read as it is stored.
QVariant format_address_string(const std::string& address)
{
    if (address.empty())
        return QVariant();
    if (address == "auto")
        return QStringLiteral("<auto>");
    return zyd_layout::hex_field_text(address);
}

// Only the first flash_devices element is shown. Null stands for no setup or no such element, and
// the callers turn it into an empty tree.
PGM_COMMON_XML_ZYD_FLASH_DEVICES* flash_devices_of(const PGM_COMMON_XML_ZYD_ZYD* root)
{
    return root == nullptr || root->flash_devices.empty() ? nullptr : root->flash_devices.front();
}

// The stored attributes every row kind but the flash device has.
template <typename ELEMENT>
QVariant address_of(const PGM_COMMON_XML_ELEMENT* element, bool start)
{
    // The cast is unchecked, so callers must have compared class_type with the kind they pass as
    // ELEMENT.
    const auto* shown = static_cast<const ELEMENT*>(element);
    return format_address_string(start ? shown->attribute.s_addr : shown->attribute.e_addr);
}

// An image bitstream has a path of an SRAM object file or a raw binary file.
bool is_image_bitstream(const std::vector<PGM_COMMON_XML_ZYD_PATH*>& paths)
{
    for (const PGM_COMMON_XML_ZYD_PATH* path : paths)
    {
        // Judged by the extension alone, without opening the file; one matching path is enough.
        const FIO_EXTENSION_TYPE extension = fio_get_extension_type(FIO_PATH(path->value).extension());
        if (extension == FIO_EXT_SOF || extension == FIO_EXT_RBF)
            return true;
    }
    return false;
}
} // namespace

// Shares ownership of both objects. A null setup gives an empty tree, and a null cache only keeps
// page numbers out of the input file column.
ZYD_MODEL_CONFIG_DEVICE::ZYD_MODEL_CONFIG_DEVICE(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                                 std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QObject* parent)
    : QAbstractItemModel(parent), m_zyd(std::move(zyd)), m_cache(std::move(cache))
{
}

ZYD_MODEL_CONFIG_DEVICE::~ZYD_MODEL_CONFIG_DEVICE() = default;

// Null is reported and the present setup stays. Passing the setup already shown does nothing, so
// after changing its elements in place call refresh instead.
void ZYD_MODEL_CONFIG_DEVICE::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    if (zyd == nullptr)
    {
        internal_error("zyd != nullptr", __LINE__);
        return;
    }
    if (zyd == m_zyd)
        return;
    // Inside a reset, so that no view keeps an index into the model being replaced.
    beginResetModel();
    m_zyd = std::move(zyd);
    endResetModel();
}

// For changes made inside the present setup. Indexes carry raw pointers to its elements, so the
// empty reset makes the views drop them and read the rows again; without it an index could point
// to an element that is gone.
void ZYD_MODEL_CONFIG_DEVICE::refresh()
{
    beginResetModel();
    endResetModel();
    // After the reset: the receivers read the views' current index, which is valid again only now.
    emit config_device_changed();
    emit partition_changed();
}

// Reads the first column of a top-level row through data, so the result is the flash device's type
// as displayed. For a row out of range, index gives an invalid index, data an invalid value, and
// the result is an empty string.
std::string ZYD_MODEL_CONFIG_DEVICE::get_device(int row) const
{
    const QVariant text = data(index(row, DEVICE_COLUMN, QModelIndex()), Qt::DisplayRole);
    return text.isValid() && text.canConvert<QString>() ? zyd_layout::std_text(text.toString()) : std::string();
}

int ZYD_MODEL_CONFIG_DEVICE::columnCount(const QModelIndex& /*parent*/) const
{
    return COLUMN_LABELS.size();
}

// The tree has up to three levels: the flash devices, below each its partitions and MBRs, and
// below an MBR the partitions of its own. A partition has no children.
int ZYD_MODEL_CONFIG_DEVICE::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
    {
        const PGM_COMMON_XML_ZYD_FLASH_DEVICES* devices = flash_devices_of(m_zyd.get());
        return devices == nullptr ? 0 : static_cast<int>(devices->flash_device.size());
    }
    // Children hang only on the first column, the usual convention of Qt's tree models; the
    // indexes made for parents use that column too.
    if (parent.column() != DEVICE_COLUMN)
        return 0;
    const auto* element = static_cast<const PGM_COMMON_XML_ELEMENT*>(parent.internalPointer());
    switch (element->class_type)
    {
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE:
    {
        const auto* device = static_cast<const PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(element);
        // The partitions take the first rows and the MBRs follow. index and row_of_mbr count in
        // the same order, so the three must change together.
        return static_cast<int>(device->partition.size() + device->mbr.size());
    }
    case PGM_COMMON_XML_ENUM_MBR:
        return static_cast<int>(static_cast<const PGM_COMMON_XML_ZYD_MBR*>(element)->partition.size());
    default:
        return 0;
    }
}

QModelIndex ZYD_MODEL_CONFIG_DEVICE::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks against rowCount and columnCount. Beyond it the row is known to exist, which
    // makes the unchecked list accesses below valid, as well as the use of flash_devices_of
    // without a null test.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    const auto place = static_cast<std::size_t>(row);
    // The index carries the element itself as its internal pointer; the other methods learn the
    // row's kind from the element's class_type.
    if (!parent.isValid())
        return createIndex(row, column, flash_devices_of(m_zyd.get())->flash_device[place]);
    const auto* element = static_cast<const PGM_COMMON_XML_ELEMENT*>(parent.internalPointer());
    if (element->class_type == PGM_COMMON_XML_ENUM_FLASH_DEVICE)
    {
        const auto* device = static_cast<const PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(element);
        if (place < device->partition.size())
            return createIndex(row, column, device->partition[place]);
        // Rows past the partitions count on into the MBRs: with 3 partitions and 2 MBRs, row 4
        // gives mbr[4 - 3], the second one.
        return createIndex(row, column, device->mbr[place - device->partition.size()]);
    }
    if (element->class_type == PGM_COMMON_XML_ENUM_MBR)
        return createIndex(row, column, static_cast<const PGM_COMMON_XML_ZYD_MBR*>(element)->partition[place]);
    return QModelIndex();
}

QModelIndex ZYD_MODEL_CONFIG_DEVICE::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    const auto* element = static_cast<const PGM_COMMON_XML_ELEMENT*>(child.internalPointer());
    // Flash devices are the top level, so they have no parent index.
    if (element->class_type != PGM_COMMON_XML_ENUM_MBR && element->class_type != PGM_COMMON_XML_ENUM_PARTITION)
        return QModelIndex();
    // A partition can belong to a flash device or to an MBR, so the kind of the element's holder
    // decides which index is built.
    const PGM_COMMON_XML_ELEMENT* holder = element->get_parent(nullptr);
    if (holder == nullptr)
        return QModelIndex();
    if (holder->class_type == PGM_COMMON_XML_ENUM_FLASH_DEVICE)
        return index_of_device(static_cast<const PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(holder));
    if (holder->class_type == PGM_COMMON_XML_ENUM_MBR)
        return index_of_mbr(static_cast<const PGM_COMMON_XML_ZYD_MBR*>(holder));
    return QModelIndex();
}

// The reverse of the MBR branch in index: with 3 partitions, the second MBR stands at row 3 + 1 =
// 4.
int ZYD_MODEL_CONFIG_DEVICE::row_of_mbr(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device, const PGM_COMMON_XML_ZYD_MBR* mbr)
{
    return static_cast<int>(device->partition.size()) + place_in(device->mbr, mbr);
}

QModelIndex ZYD_MODEL_CONFIG_DEVICE::index_of_device(const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device) const
{
    const PGM_COMMON_XML_ZYD_FLASH_DEVICES* devices = flash_devices_of(m_zyd.get());
    const int row = devices == nullptr ? -1 : place_in(devices->flash_device, device);
    // A negative place means that the device is not in the list being shown, so no index can stand
    // for it.
    if (row < 0)
        return QModelIndex();
    return createIndex(row, DEVICE_COLUMN, const_cast<PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(device));
}

// Needed as the parent of an MBR's partitions. The row is counted within the flash device, so an
// MBR held by anything else gets no index.
QModelIndex ZYD_MODEL_CONFIG_DEVICE::index_of_mbr(const PGM_COMMON_XML_ZYD_MBR* mbr) const
{
    const auto* device = static_cast<const PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(mbr->get_parent(nullptr));
    if (device == nullptr || device->class_type != PGM_COMMON_XML_ENUM_FLASH_DEVICE)
        return QModelIndex();
    return createIndex(row_of_mbr(device, mbr), DEVICE_COLUMN, const_cast<PGM_COMMON_XML_ZYD_MBR*>(mbr));
}

// Serves display text only. For other roles the invalid value leaves fonts, colours and alignment
// to the view's defaults.
QVariant ZYD_MODEL_CONFIG_DEVICE::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    switch (index.column())
    {
    case DEVICE_COLUMN:
        return get_device_column_data(index, role);
    case START_COLUMN:
        return get_start_addr_column_data(index, role);
    case END_COLUMN:
        return get_end_addr_column_data(index, role);
    case INPUT_FILE_COLUMN:
        return get_input_file_column_data(index, role);
    default:
        return QVariant();
    }
}

QVariant ZYD_MODEL_CONFIG_DEVICE::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section is checked on both sides because the list access below does no range check of
    // its own in release builds.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= COLUMN_LABELS.size())
        return QVariant();
    return COLUMN_LABELS[section];
}

// The element is not owned by the index, so the pointer is good only while the setup keeps that
// element. An invalid index is reported here, whereas data and parent take one as an ordinary
// case.
PGM_COMMON_XML_ELEMENT* ZYD_MODEL_CONFIG_DEVICE::element_of(const QModelIndex& index) const
{
    if (!index.isValid())
    {
        internal_error("index.isValid()", __LINE__);
        return nullptr;
    }
    return static_cast<PGM_COMMON_XML_ELEMENT*>(index.internalPointer());
}

// A flash device shows its type while partitions and MBRs show their id, so two flash devices of
// the same type have the same text here and in get_device.
QVariant ZYD_MODEL_CONFIG_DEVICE::get_device_column_data(const QModelIndex& index, int role) const
{
    const PGM_COMMON_XML_ELEMENT* element = element_of(index);
    if (element == nullptr || role != Qt::DisplayRole)
        return QVariant();
    switch (element->class_type)
    {
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE:
        return zyd_layout::text_of(static_cast<const PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(element)->attribute.type);
    case PGM_COMMON_XML_ENUM_PARTITION:
        return zyd_layout::text_of(static_cast<const PGM_COMMON_XML_ZYD_PARTITION*>(element)->attribute.id);
    case PGM_COMMON_XML_ENUM_MBR:
        return zyd_layout::text_of(static_cast<const PGM_COMMON_XML_ZYD_MBR*>(element)->attribute.id);
    default:
        return QVariant();
    }
}

// Flash device rows have no address and stay blank; the kind is tested before address_of because
// of its unchecked cast.
QVariant ZYD_MODEL_CONFIG_DEVICE::get_start_addr_column_data(const QModelIndex& index, int role) const
{
    const PGM_COMMON_XML_ELEMENT* element = element_of(index);
    if (element == nullptr || role != Qt::DisplayRole)
        return QVariant();
    if (element->class_type == PGM_COMMON_XML_ENUM_PARTITION)
        return address_of<PGM_COMMON_XML_ZYD_PARTITION>(element, true);
    if (element->class_type == PGM_COMMON_XML_ENUM_MBR)
        return address_of<PGM_COMMON_XML_ZYD_MBR>(element, true);
    return QVariant();
}

QVariant ZYD_MODEL_CONFIG_DEVICE::get_end_addr_column_data(const QModelIndex& index, int role) const
{
    const PGM_COMMON_XML_ELEMENT* element = element_of(index);
    if (element == nullptr || role != Qt::DisplayRole)
        return QVariant();
    if (element->class_type == PGM_COMMON_XML_ENUM_PARTITION)
        return address_of<PGM_COMMON_XML_ZYD_PARTITION>(element, false);
    if (element->class_type == PGM_COMMON_XML_ENUM_MBR)
        return address_of<PGM_COMMON_XML_ZYD_MBR>(element, false);
    return QVariant();
}

// MBRs and partitions are looked up by id among the setup's assignments, except for a UFM
// partition directly in a flash device, whose source is stored with that device. Flash device rows
// stay blank.
QVariant ZYD_MODEL_CONFIG_DEVICE::get_input_file_column_data(const QModelIndex& index, int role) const
{
    const PGM_COMMON_XML_ELEMENT* element = element_of(index);
    if (element == nullptr || role != Qt::DisplayRole)
        return QVariant();
    if (element->class_type == PGM_COMMON_XML_ENUM_MBR)
        return get_mbr_input_file_column_data(static_cast<const PGM_COMMON_XML_ZYD_MBR*>(element)->attribute.id);
    if (element->class_type != PGM_COMMON_XML_ENUM_PARTITION)
        return QVariant();
    const auto* partition = static_cast<const PGM_COMMON_XML_ZYD_PARTITION*>(element);
    // Compares the first three characters only, so "UFM" and "UFM1" both match while the shorter
    // "UF" does not.
    if (partition->attribute.id.compare(0, 3, "UFM") == 0)
    {
        // The UFM source is an option of the flash device that holds the partition.
        const PGM_COMMON_XML_ELEMENT* holder = partition->get_parent(nullptr);
        if (holder != nullptr && holder->class_type == PGM_COMMON_XML_ENUM_FLASH_DEVICE)
            return get_ufm_input_file_column_data(static_cast<const PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(holder)->attribute.id);
    }
    // Also reached by a UFM partition whose holder is an MBR, which is then treated like any other
    // partition.
    return get_partition_input_file_column_data(partition->attribute.id);
}

QVariant ZYD_MODEL_CONFIG_DEVICE::get_ufm_input_file_column_data(const std::string& flash_device_id) const
{
    const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = ZYD_FILE_ASSISTANT::get_flash_device_element(m_zyd.get(), flash_device_id);
    if (device == nullptr)
    {
        internal_error("flash_device != nullptr", __LINE__);
        return QVariant();
    }
    // Value 2 shows the name of the chosen file without its directory; every value other than 1
    // and 2, including 0, counts as CFM0.
    switch (device->attribute.ufm_source)
    {
    case 1:
        return QStringLiteral("CFM1");
    case 2:
        return zyd_layout::file_name_of(device->attribute.ufm_source_file);
    default:
        return QStringLiteral("CFM0");
    }
}

namespace
{
// The file names of the raw files an assignment names, in order; references to no raw file are
// left out. "None" when none is left.
QString raw_file_names(PGM_COMMON_XML_ZYD_ZYD* root, const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment)
{
    QStringList names;
    if (assignment != nullptr)
        for (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference : assignment->raw_file_id)
            if (const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = ZYD_FILE_ASSISTANT::get_raw_file_element(root, reference->value))
                names << zyd_layout::file_name_of(raw_file->value);
    // tr is called through the model class because this is a free function; the class name selects
    // the context in which the translation is looked up.
    return names.isEmpty() ? ZYD_MODEL_CONFIG_DEVICE::tr("None") : names.join(QStringLiteral(", "));
}
} // namespace

// An MBR takes its content from raw files alone, so bitstreams in its assignment are not
// considered; without an assignment the cell reads "None".
QVariant ZYD_MODEL_CONFIG_DEVICE::get_mbr_input_file_column_data(const std::string& mbr_id) const
{
    return raw_file_names(m_zyd.get(), ZYD_FILE_ASSISTANT::get_assignment_element(m_zyd.get(), mbr_id));
}

QVariant ZYD_MODEL_CONFIG_DEVICE::get_partition_input_file_column_data(const std::string& partition_id) const
{
    PGM_COMMON_XML_ZYD_ZYD* root = m_zyd.get();
    const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment = ZYD_FILE_ASSISTANT::get_assignment_element(root, partition_id);
    // A bitstream takes precedence: raw files are listed only when the assignment names no
    // bitstream, or when there is no assignment and the cell becomes "None".
    if (assignment == nullptr || assignment->bitstream_id.empty())
        return raw_file_names(root, assignment);
    // Only the first bitstream of the assignment is shown.
    const std::string& bitstream_id = assignment->bitstream_id.front()->value;
    const QString id = zyd_layout::text_of(bitstream_id);
    const std::vector<PGM_COMMON_XML_ZYD_PATH*> paths = ZYD_FILE_ASSISTANT::get_path_elements(root, bitstream_id);
    // A bitstream without images (from a file made elsewhere) shows by its id alone.
    if (paths.empty())
        return id;
    const QString names = zyd_layout::bitstream_file_names(root, bitstream_id);
    // The order of the tests matters: the cache must be known to exist before its fields are read.
    // paths.front() is valid because an empty list has already returned above.
    const bool paged = m_cache != nullptr && is_image_bitstream(paths) &&
                       ZYD_UTIL::partition_has_page(partition_id, m_cache->m_config_mode, m_cache->m_family,
                                                    m_cache->m_device, m_cache->m_multiple_bitstreams,
                                                    m_cache->m_puf_raw_file, fio_get_file_type(paths.front()->value));
    // The page is turned into a string so that one arg call fills all three places, and a file
    // name containing "%3" is left alone. Id "B1" with file "a.sof" on page 0 gives "B1 (a.sof at
    // page 0)".
    if (paged)
        return QStringLiteral("%1 (%2 at page %3)").arg(id, names, QString::number(assignment->attribute.page));
    return QStringLiteral("%1 (%2)").arg(id, names);
}
