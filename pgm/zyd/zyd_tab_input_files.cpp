/*
 * Puts the input file tree beside a column of buttons and turns the clicks into calls on that
 * tree, which does the adding, removing and updating. The file types on offer follow from the
 * chosen output types: update_input_file_types stores them, and both the button states and the
 * dialog filters are read from that list. Changes come back as signals of the tree, which refresh
 * the buttons and are then passed on to the outside. The tab and the tree must hold the same
 * model, so set_zyd hands a new one to both. Property edits load the stored values into a dialog
 * and write back after it is accepted.
 */
#include "zyd_tab_input_files.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "bfcq_native_file_dlg.h"
#include "fio_extension.h"
#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_db.h"
#include "zyd_db_util.h"
#include "zyd_dlg_sof_properties.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"
#include "zyd_gui_util.h"
#include "zyd_model_input_files.h"
#include "zyd_msgs.h"
#include "zyd_tree_input_files.h"
#include "zyd_util.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_tab_input_files";
const MEM_INITIALIZER zyd_tab_input_files_mem_initializer("ZYD");

using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

bool contains(const std::vector<FIO_FILE_TYPE>& types, FIO_FILE_TYPE type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Null gives false, so the element of an empty selection can be passed straight in. A true result
// is what makes the static_cast to the matching class valid at the call sites.
bool is_a(const PGM_COMMON_XML_ELEMENT* element, PGM_COMMON_XML_ENUM kind)
{
    return element != nullptr && element->class_type == kind;
}

FIO_EXTENSION_TYPE extension_type(const std::string& text)
{
    return fio_get_extension_type(FIO_PATH(text).extension());
}

// The length is passed along, so a zero byte inside the text does not cut it short.
QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The properties of one input: its identity pairs, then an empty pair per shown row.
PARAMS request_of(PARAMS identity, const std::vector<std::uint32_t>& ids)
{
    // The identity comes first and the rows follow in the order of ids: two identity pairs and
    // three ids give five pairs, the last three with an empty value.
    for (std::uint32_t id : ids)
        identity.push_back({static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(id), ""});
    return identity;
}

// The key name and the key file are one choice: when the dialog hands back neither (it never
// shows the stored ones), the stored ones stay.
void keep_unchosen_key(PARAMS& values)
{
    const auto is_key_pair = [](const ZYD_FILE_ASSISTANT::PARAM& pair) {
        return pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1 || pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1;
    };
    // One filled value of the two is enough. With an empty key name and a chosen key file, both
    // pairs stay, so the empty name goes along with the update; with both empty, both pairs are
    // dropped and the update does not mention the key.
    const bool chosen = std::any_of(values.begin(), values.end(), [&](const ZYD_FILE_ASSISTANT::PARAM& pair) {
        return is_key_pair(pair) && !pair.second.empty();
    });
    if (!chosen)
        values.erase(std::remove_if(values.begin(), values.end(), is_key_pair), values.end());
}

// The precheck of an input as the tab runs it; the reason of a failure in reason.
bool precheck(const FIO_PATH& file, const PGM_DEVICE** device, std::string& reason)
{
    // The call wants a place for the device name, but callers here use just the device, the reason
    // and the result.
    std::string device_name;
    return ZYD_UTIL::precheck_input_file(file, device, device_name, reason, false);
}
} // namespace

// Divides the input types between the two Add dialogs: allowed_type_filters offers the types that
// pass here under Add Bitstream and the rest under Add Raw Data.
bool is_bitstream_file_type(FIO_FILE_TYPE type)
{
    return type == FIO_SOF_FILE || type == FIO_POF_FILE || type == FIO_RBF_FILE || type == FIO_PMSF_FILE;
}

ZYD_TAB_INPUT_FILES::ZYD_TAB_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                         std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QWidget* parent,
                                         Qt::WindowFlags flags)
    : QWidget(parent, flags), m_zyd(std::move(zyd)), m_cache(std::move(cache))
{
    // Leaving here means no tree and no buttons are built, which is why the methods below test
    // m_input_file_tree before they use it.
    if (!zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__))
        return;
    m_input_file_tree = new ZYD_TREE_INPUT_FILES(m_zyd, m_cache, nullptr);
    m_input_file_tree->setObjectName("m_input_file_tree");
    auto* label = new QLabel(tr("Specify one or more input files to convert."));
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    const auto button = [](const QString& text, const char* name) {
        auto* made = new QPushButton(text);
        made->setObjectName(name);
        return made;
    };
    m_add_bitstream_button = button(tr("Add Bitstream..."), "m_add_bitstream_button");
    m_add_raw_data_button = button(tr("Add Raw Data..."), "m_add_raw_data_button");
    m_add_file_button = button(tr("Add File..."), "m_add_file_button");
    m_remove_button = button(tr("Remove"), "m_remove_button");
    m_properties_button = button(tr("Properties..."), "m_properties_button");
    // These three act on the current row, and there is none yet; update_buttons turns them on when
    // a fitting row becomes current.
    m_add_file_button->setEnabled(false);
    m_remove_button->setEnabled(false);
    m_properties_button->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->setAlignment(Qt::AlignTop);
    for (QPushButton* made :
         {m_add_bitstream_button, m_add_raw_data_button, m_add_file_button, m_remove_button, m_properties_button})
        buttons->addWidget(made);

    // The layout belongs to this widget, so the tree, the labels and the buttons, made without a
    // parent, become its children when they are added and are deleted with it.
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(separator, 1, 0, 1, 2);
    layout->addWidget(m_input_file_tree, 2, 0);
    layout->addLayout(buttons, 2, 1, Qt::AlignTop);

    using zyd_gui::safe_connect;
    // The SIGNAL and SLOT texts are matched at run time, so renaming a slot still compiles and
    // shows up only when the connection is made.
    safe_connect(m_add_bitstream_button, SIGNAL(clicked()), this, SLOT(add_bitstream()), SOURCE_UNIT, __LINE__);
    safe_connect(m_add_raw_data_button, SIGNAL(clicked()), this, SLOT(add_raw_data()), SOURCE_UNIT, __LINE__);
    safe_connect(m_add_file_button, SIGNAL(clicked()), this, SLOT(add_file()), SOURCE_UNIT, __LINE__);
    safe_connect(m_remove_button, SIGNAL(clicked()), this, SLOT(remove()), SOURCE_UNIT, __LINE__);
    safe_connect(m_properties_button, SIGNAL(clicked()), this, SLOT(properties()), SOURCE_UNIT, __LINE__);
    safe_connect(m_input_file_tree, SIGNAL(current_changed(const QModelIndex&, const QModelIndex&)), this,
                 SLOT(update_buttons()), SOURCE_UNIT, __LINE__);
    // Qt calls receivers in the order they were connected. This stands before the forwarding
    // below, so the buttons are already up to date when listeners outside the tab hear of the
    // change.
    safe_connect(m_input_file_tree, SIGNAL(input_files_changed()), this, SLOT(update_buttons()), SOURCE_UNIT, __LINE__);
    safe_connect(m_input_file_tree, SIGNAL(input_files_changed()), this, SIGNAL(input_files_changed()), SOURCE_UNIT,
                 __LINE__);
    safe_connect(m_input_file_tree, SIGNAL(device_changed(const QString&)), this,
                 SIGNAL(device_changed(const QString&)), SOURCE_UNIT, __LINE__);
}

// Null is refused and the old model stays in use. The tree gets the new model too, since its edits
// would otherwise go on reaching the old one.
void ZYD_TAB_INPUT_FILES::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    if (zyd == nullptr)
    {
        internal_error("zyd != nullptr", __LINE__);
        return;
    }
    m_zyd = std::move(zyd);
    if (m_input_file_tree != nullptr)
        m_input_file_tree->set_zyd(m_zyd);
}

void ZYD_TAB_INPUT_FILES::refresh()
{
    if (m_input_file_tree != nullptr)
        m_input_file_tree->refresh();
}

// Empties the inputs one by one through the tree, by id, bitstreams before raw files, instead of
// changing the model behind the tree's back.
void ZYD_TAB_INPUT_FILES::reset()
{
    if (m_input_file_tree == nullptr)
        return;
    for (const std::string& id : ZYD_FILE_ASSISTANT::get_bitstream_ids(m_zyd.get()))
        m_input_file_tree->remove_bitstream(id);
    for (const std::string& id : ZYD_FILE_ASSISTANT::get_raw_file_ids(m_zyd.get()))
        m_input_file_tree->remove_raw_data(id);
}

// ---- buttons ----

bool ZYD_TAB_INPUT_FILES::is_properties_enabled(const PGM_COMMON_XML_ELEMENT* element) const
{
    if (is_a(element, PGM_COMMON_XML_ENUM_PATH))
    {
        const std::string& text = static_cast<const PGM_COMMON_XML_ZYD_PATH*>(element)->value;
        // The extension is tested first, so an image of another kind, such as a .pof, is turned
        // down without running the precheck.
        const FIO_EXTENSION_TYPE extension = extension_type(text);
        if (extension != FIO_EXT_SOF && extension != FIO_EXT_PMSF)
            return false;
        const PGM_DEVICE* device = nullptr;
        std::string reason;
        // The device is not needed here; only success counts. The check runs again with each
        // button update, so an image that no longer passes loses its Properties button.
        return precheck(ZYD_GUI_UTIL::make_path_absolute(text), &device, reason);
    }
    if (is_a(element, PGM_COMMON_XML_ENUM_RAW_FILE))
    {
        // Raw files are judged by extension alone, without a precheck. Extensions not named here,
        // unknown ones included, do have properties.
        switch (extension_type(static_cast<const PGM_COMMON_XML_ZYD_RAW_FILE*>(element)->value))
        {
        case FIO_EXT_ZIP:
            return false;
        case FIO_EXT_PUF:
        case FIO_EXT_WKEY:
            // These two kinds depend on the device family, so without a cache the answer is false.
            return m_cache != nullptr && ZYD_DB::supports_supported_family(ZYD_CMD_PARAM_RAW_FILE_UDS_PUF, m_cache->m_family);
        default:
            return true;
        }
    }
    // Reached for null and for the other kinds of element, a bitstream row among them.
    return false;
}

void ZYD_TAB_INPUT_FILES::update_buttons()
{
    if (m_input_file_tree == nullptr)
        return;
    const bool takes_images = contains(m_input_file_types, FIO_SOF_FILE) || contains(m_input_file_types, FIO_PMSF_FILE) ||
                              contains(m_input_file_types, FIO_POF_FILE);
    const std::size_t bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get()).size();
    // The limit is the number allowed, so the comparison is strict: with a maximum of 1, the
    // button is on at 0 bitstreams and off at 1.
    m_add_bitstream_button->setEnabled(takes_images && m_cache->m_max_bitstreams > bitstreams);
    // An empty type list makes any_of false. As takes_images is false then too, neither Add
    // Bitstream nor Add Raw Data can be used until a type is available.
    m_add_raw_data_button->setEnabled(std::any_of(m_input_file_types.begin(), m_input_file_types.end(), [](FIO_FILE_TYPE type) {
        return type != FIO_SOF_FILE && type != FIO_PMSF_FILE && type != FIO_POF_FILE;
    }));

    // The element under the current row decides the remaining three buttons; null turns off all
    // three.
    const PGM_COMMON_XML_ELEMENT* element = ZYD_MODEL_INPUT_FILES::element_of(m_input_file_tree->currentIndex());
    m_remove_button->setEnabled(element != nullptr);
    // The kind is tested before the cast. With a maximum of 4 images per bitstream, a bitstream
    // holding 3 still takes one and a bitstream holding 4 does not.
    m_add_file_button->setEnabled(is_a(element, PGM_COMMON_XML_ENUM_BITSTREAM) &&
                                  static_cast<const PGM_COMMON_XML_ZYD_BITSTREAM*>(element)->path.size() <
                                      m_cache->m_max_images_per_bitstream);
    m_properties_button->setEnabled(is_properties_enabled(element));
}

// Must be called after the set of output files changes, since m_input_file_types is otherwise left
// as it was and the buttons and filters go by the old types. Inputs already in the tree are not
// touched here.
void ZYD_TAB_INPUT_FILES::update_input_file_types()
{
    m_input_file_types = ZYD_DB_UTIL::get_common_input_file_types(ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get()));
    update_buttons();
}

void ZYD_TAB_INPUT_FILES::update_add_file_button_visible()
{
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return;
    }
    // This settles visibility alone; whether the button can be clicked is up to update_buttons.
    if (m_add_file_button != nullptr)
        m_add_file_button->setVisible(m_cache->m_family == DEV_FAMILY_SELVANE10LP);
}

// ---- adding ----

bool ZYD_TAB_INPUT_FILES::choose_file(const QString& title, const QStringList& filters, FIO_PATH& file)
{
    BFCQ_NATIVE_FILE_DLG dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    dialog.setWindowTitle(title);
    // A dialog that is not accepted leaves file untouched, so callers may read it only after a
    // true result.
    if (dialog.exec() != 1)
        return false;
    const QStringList selected = dialog.selectedFiles();
    if (selected.isEmpty())
        return false;
    // The name travels as UTF-8, so characters outside ASCII survive the step from QString to
    // FIO_PATH.
    file = FIO_PATH(selected.first().toUtf8().toStdString());
    return true;
}

QStringList ZYD_TAB_INPUT_FILES::allowed_type_filters(bool bitstream_images) const
{
    QStringList filters;
    // With a list of SOF and PMSF, a call with true gives both filters and a call with false gives
    // none. Types without a filter text are left out, so no blank entry reaches the dialog.
    for (FIO_FILE_TYPE type : m_input_file_types)
        if (is_bitstream_file_type(type) == bitstream_images)
        {
            const std::string filter = fio_get_file_type_filter(type, false);
            if (!filter.empty())
                filters << utf8(filter);
        }
    return filters;
}

void ZYD_TAB_INPUT_FILES::add_bitstream()
{
    FIO_PATH file;
    // The tree is tested first, so no dialog opens without one, and a cancelled dialog adds
    // nothing.
    if (m_input_file_tree != nullptr && choose_file(tr("Add Bitstream"), allowed_type_filters(true), file))
        m_input_file_tree->add_bitstream(ZYD_GUI_UTIL::make_path_absolute(file));
}

void ZYD_TAB_INPUT_FILES::add_raw_data()
{
    FIO_PATH file;
    if (m_input_file_tree != nullptr && choose_file(tr("Add Raw Data"), allowed_type_filters(false), file))
        m_input_file_tree->add_raw_data(ZYD_GUI_UTIL::format_path(file));
}

void ZYD_TAB_INPUT_FILES::add_file()
{
    if (m_input_file_tree == nullptr)
        return;
    const PGM_COMMON_XML_ELEMENT* element = ZYD_MODEL_INPUT_FILES::element_of(m_input_file_tree->currentIndex());
    const bool for_bitstream = is_a(element, PGM_COMMON_XML_ENUM_BITSTREAM);
    QStringList filters;
    if (for_bitstream)
        filters << utf8(fio_get_extension_type_filter(FIO_EXT_SOF, false));
    FIO_PATH file;
    // The kind was settled before the dialog opened, and for_bitstream stands before the call so
    // that the cast is made only for a bitstream.
    if (choose_file(tr("Add File"), filters, file) && for_bitstream)
        m_input_file_tree->add_sof_file(file, static_cast<const PGM_COMMON_XML_ZYD_BITSTREAM*>(element)->attribute.id);
}

// ---- removing ----

bool ZYD_TAB_INPUT_FILES::confirm_removal() const
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanta"),
                    tr("Removing this item will remove all of its child items."), QMessageBox::Yes | QMessageBox::No);
    box.setInformativeText(tr("Do you want to continue?"));
    box.setDefaultButton(QMessageBox::No);
    // Closing the box or pressing Escape does not give Yes and so counts as a refusal; Enter picks
    // No, the default.
    return box.exec() == QMessageBox::Yes;
}

void ZYD_TAB_INPUT_FILES::remove()
{
    if (m_input_file_tree == nullptr)
        return;
    PGM_COMMON_XML_ELEMENT* element = ZYD_MODEL_INPUT_FILES::element_of(m_input_file_tree->currentIndex());
    if (element == nullptr)
        return;
    // A row without children goes at once. A bitstream with two images asks first, and a No skips
    // the removal but still runs the refresh below.
    if (element->get_child_count(PGM_COMMON_XML_ENUM__INVALID__, false) == 0 || confirm_removal())
    {
        // Copies: the element goes with the removal.
        if (is_a(element, PGM_COMMON_XML_ENUM_BITSTREAM))
            m_input_file_tree->remove_bitstream(std::string(static_cast<PGM_COMMON_XML_ZYD_BITSTREAM*>(element)->attribute.id));
        else if (is_a(element, PGM_COMMON_XML_ENUM_PATH))
        {
            // An image is named to the tree by its text together with the id of its bitstream, so
            // the parent is looked up while the element still exists.
            const auto* bitstream = static_cast<const PGM_COMMON_XML_ZYD_BITSTREAM*>(element->get_parent(nullptr));
            const std::string text = static_cast<PGM_COMMON_XML_ZYD_PATH*>(element)->value;
            m_input_file_tree->remove_sof_file(text, bitstream != nullptr ? bitstream->attribute.id : std::string());
        }
        else if (is_a(element, PGM_COMMON_XML_ENUM_RAW_FILE))
            m_input_file_tree->remove_raw_data(std::string(static_cast<PGM_COMMON_XML_ZYD_RAW_FILE*>(element)->attribute.id));
    }
    // The current row is noted by its place, since the refresh resets every index.
    const QModelIndex current = m_input_file_tree->currentIndex();
    const int row = current.row();
    // An invalid parent has row -1, which marks a top-level row below.
    const int parent_row = current.parent().row();
    m_input_file_tree->refresh();
    if (row < 0)
        return;
    QAbstractItemModel* model = m_input_file_tree->model();
    // The place is rebuilt from at most two levels. For parent row 0 and row 2 this looks up
    // top-level row 0, then row 2 beneath it; if that place is gone after the refresh, the index
    // is invalid and no row is selected here.
    const QModelIndex parent = parent_row < 0 ? QModelIndex() : model->index(parent_row, 0);
    const QModelIndex noted = model->index(row, 0, parent);
    if (noted.isValid())
        m_input_file_tree->setCurrentIndex(noted);
}

// ---- properties ----

void ZYD_TAB_INPUT_FILES::properties()
{
    if (m_input_file_tree == nullptr)
        return;
    PGM_COMMON_XML_ELEMENT* element = ZYD_MODEL_INPUT_FILES::element_of(m_input_file_tree->currentIndex());
    // The kinds handled here must match those that is_properties_enabled can accept, so a new kind
    // has to be added in both.
    if (is_a(element, PGM_COMMON_XML_ENUM_PATH))
        image_properties(static_cast<PGM_COMMON_XML_ZYD_PATH*>(element));
    else if (is_a(element, PGM_COMMON_XML_ENUM_RAW_FILE))
        raw_file_properties(static_cast<PGM_COMMON_XML_ZYD_RAW_FILE*>(element));
    else
        internal_error("Missing properties handler for the selected file.", __LINE__);
}

void ZYD_TAB_INPUT_FILES::image_properties(PGM_COMMON_XML_ZYD_PATH* image)
{
    const auto* bitstream = static_cast<const PGM_COMMON_XML_ZYD_BITSTREAM*>(image->get_parent(nullptr));
    if (bitstream == nullptr)
    {
        internal_error("bitstream != nullptr", __LINE__);
        return;
    }
    // The id and the absolute path are worked out before the dialog opens, as the same pair
    // identifies the image both when its values are read and when they are written.
    const std::string id = bitstream->attribute.id;
    const FIO_PATH path = ZYD_GUI_UTIL::make_path_absolute(image->value);
    const PGM_DEVICE* device = nullptr;
    std::string reason;
    // The file may have gone since the button was enabled: the user is told why.
    if (!precheck(path, &device, reason))
    {
        const std::unique_ptr<MSG_O> message(MSG_ZYD::O::FILE_PRECHECK_FAILED(reason));
        message->display(nullptr);
        return;
    }
    // The dialog picks its rows from the device, the file type and the output types, so it has to
    // exist before the request can list its property ids.
    ZYD_DLG_SOF_PROPERTIES dialog(device, fio_get_file_type(fio_get_extension_type(path.extension())),
                                  ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get()), nullptr, {});
    const PARAMS request = request_of(
        {{ZYD_CMD_PARAM_BITSTREAM_ID, id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, path.fullpath()}}, dialog.get_property_ids());
    dialog.set_property_values(ZYD_FILE_ASSISTANT::get(m_zyd.get(), ZYD_CMD_OPT_BITSTREAM, request));
    // Runs after the stored values are in place, because the dependent rows have to be judged by
    // those values.
    dialog.check_dependent_properties();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A copy of its own, since keep_unchosen_key may erase pairs from it before the update.
    PARAMS values = dialog.get_property_values();
    keep_unchosen_key(values);
    m_input_file_tree->update_bitstream_properties(id, path, values);
}

// Follows the same path as image_properties, but with no device, so there is no precheck, no check
// of dependent rows and no handling of the key pairs.
void ZYD_TAB_INPUT_FILES::raw_file_properties(PGM_COMMON_XML_ZYD_RAW_FILE* raw_file)
{
    const std::string id = raw_file->attribute.id;
    const FIO_PATH path = ZYD_GUI_UTIL::make_path_absolute(raw_file->value);
    ZYD_DLG_SOF_PROPERTIES dialog(nullptr, fio_get_file_type(fio_get_extension_type(path.extension())),
                                  ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get()), nullptr, {});
    const PARAMS request = request_of(
        {{ZYD_CMD_PARAM_RAW_FILE_ID, id}, {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, path.fullpath()}}, dialog.get_property_ids());
    dialog.set_property_values(ZYD_FILE_ASSISTANT::get(m_zyd.get(), ZYD_CMD_OPT_RAW_FILE, request));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_input_file_tree->update_raw_data_properties(id, path, dialog.get_property_values());
}
