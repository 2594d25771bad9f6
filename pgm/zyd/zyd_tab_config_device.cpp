// The Configuration Device tab: its widgets, buttons, flash loader, flash devices, device
// options, removal and reset. Partition and MBR editing: zyd_tab_config_device_edit.cpp.
#include "zyd_tab_config_device.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "dstr_user_string.h"
#include "fio_extension.h"
#include "mem_export.h"
#include "pgm_common_ini.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_device.h"
#include "thr_drl.h"
#include "thr_drl_entry_points.h"
#include "zyd_db.h"
#include "zyd_dlg_add_device.h"
#include "zyd_file_assistant.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_gui_internal.h"
#include "zyd_msgs.h"
#include "zyd_tab_config_device_internal.h"
#include "zyd_tree_config_device.h"
#include "zyd_util.h"

using namespace zyd_tab_config_device;

namespace
{
const MEM_INITIALIZER zyd_tab_config_device_mem_initializer("ZYD");

// The first two libraries go through load_for_good and stay loaded; the device options library is
// loaded and unloaded around a single call in edit_flash_device.
constexpr const char* FLASH_LOADER_CHOOSER = "pgm_tvrq.dll";
constexpr const char* FLASH_DEVICE_CHOOSER = "pgm_nvfq.dll";
constexpr const char* DEVICE_OPTIONS_DIALOG = "saui_dset_mvo.dll";

constexpr PGM_COMMON_INI_BOOLEAN_ENUM JTAG_SECURITY_SETTING{3};
constexpr PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM TEST_SETTING{1};

// The choosers stay loaded for the process once used, as the framework keeps its GUI library:
// their handles are kept here.
void* load_for_good(const char* library)
{
    void* handle = thr_drl_load(library);
    // A failed load is not recorded, and the null goes back to the caller, which decides whether
    // to stay silent (select_flash_loader) or to raise an internal error
    // (add_device_from_chooser).
    if (handle != nullptr)
    {
        // The vector is made at the first successful load and is not deleted, so no static
        // destructor touches the handles at process exit.
        static auto* kept = new std::vector<void*>;
        kept->push_back(handle);
    }
    return handle;
}

// The tab is the parent and so owns the button; callers need no delete. The object name repeats
// the member name, which lets the button be found by name through Qt's object tree.
QPushButton* make_button(QWidget* tab, const QString& text, const char* name)
{
    auto* button = new QPushButton(text, tab);
    button->setObjectName(name);
    return button;
}

// Called with "Before" and "After" on the same record, so that the two sets of trace lines show
// what the chooser changed. The record passes through the chooser by address.
void write_chooser_lines(const char* when, const NVFQ_CONFIG_DEVICE& record)
{
    msg_vdebug_impl(MSG_D_LEVEL(2), "%s calling NVFQ: config_device.family = %d", when, static_cast<int>(record.family));
    msg_vdebug_impl(MSG_D_LEVEL(2), "%s calling NVFQ: config_device.config_mode = %d", when,
                    static_cast<int>(record.config_mode));
    msg_vdebug_impl(MSG_D_LEVEL(2), "%s calling NVFQ: config_device.device_name = %s", when, record.device_name.c_str());
}

bool is_first_type_jic(const std::vector<ZYD_FILE_TYPE>& types)
{
    // The first output type alone decides: a list of JIC then another type gives true, the same
    // two in reverse give false. The test for an empty list must stay in front, since front() on
    // an empty vector is undefined.
    return !types.empty() && (types.front() == ZYD_PERIPH_JIC_FILE_TYPE || types.front() == ZYD_JIC_FILE_TYPE);
}

bool is_active_serial(PGMIO_CONFIG_SCHEME mode)
{
    return mode == PGMIO_CONFIG_SCHEME_AS || mode == PGMIO_CONFIG_SCHEME_AS_X4;
}
} // namespace

// The members take copies of both shared pointers before the body hands the parameters on to the
// tree, so the tab and the tree work on the same document and the same cache. The widgets are
// children of the tab and are freed with it.
ZYD_TAB_CONFIG_DEVICE::ZYD_TAB_CONFIG_DEVICE(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                             std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QWidget* parent,
                                             Qt::WindowFlags flags)
    : QWidget(parent, flags), m_zyd(zyd), m_cache(cache)
{
    // Giving the grid this as its parent installs it as the tab's layout. Row 0 holds the text,
    // row 1 the separator, row 2 the tree with its buttons, and row 3 the flash loader with its
    // Select button.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Specify the partition layout of the flash image. Specify the flash loader if required."),
                               this),
                    0, 0, 1, 2);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 2);

    // The moves leave the parameters zyd and cache empty, so code below this line has to use m_zyd
    // and m_cache.
    m_config_device_tree = new ZYD_TREE_CONFIG_DEVICE(std::move(zyd), std::move(cache), this);
    m_config_device_tree->setObjectName("m_config_device_tree");
    grid->addWidget(m_config_device_tree, 2, 0);
    m_add_device_button = make_button(this, tr("Add Device..."), "m_add_device_button");
    m_add_partition_button = make_button(this, tr("Add Partition..."), "m_add_partition_button");
    m_add_filesystem_button = make_button(this, tr("Add Filesystem..."), "m_add_filesystem_button");
    m_edit_button = make_button(this, tr("Edit..."), "m_edit_button");
    m_remove_button = make_button(this, tr("Remove"), "m_remove_button");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {m_add_device_button, m_add_partition_button, m_add_filesystem_button, m_edit_button, m_remove_button})
        buttons->addWidget(button);
    grid->addLayout(buttons, 2, 1, Qt::AlignTop);

    m_flash_loader_edit = new QLineEdit(this);
    m_flash_loader_edit->setObjectName("m_flash_loader_edit");
    // The user cannot type here: the text comes from update_flash_loader and select_flash_loader,
    // which keeps it to names found in the document or picked in the chooser.
    m_flash_loader_edit->setReadOnly(true);
    auto* loader_form = new QFormLayout;
    loader_form->addRow(tr("Flash loader:"), m_flash_loader_edit);
    grid->addLayout(loader_form, 3, 0);
    m_select_button = make_button(this, tr("Select..."), "m_select_button");
    grid->addWidget(m_select_button, 3, 1);

    // Nothing is selected yet, so the buttons that act on a tree entry start disabled;
    // update_buttons enables them by the selection. Select waits for update_flash_loader to find
    // an output type that needs a loader. Add Device stays enabled, because it needs no selection.
    m_add_partition_button->setEnabled(false);
    m_add_filesystem_button->setEnabled(false);
    m_add_filesystem_button->setVisible(false);
    m_edit_button->setEnabled(false);
    m_remove_button->setEnabled(false);
    m_select_button->setEnabled(false);

    using zyd_gui::safe_connect;
    // The SIGNAL and SLOT macros turn these names into strings that are looked up at run time.
    // Renaming a slot or changing its parameters still compiles, and the connection then fails
    // when the tab is built.
    safe_connect(m_add_device_button, SIGNAL(clicked()), this, SLOT(add_device()), SOURCE_UNIT, __LINE__);
    safe_connect(m_add_partition_button, SIGNAL(clicked()), this, SLOT(add_partition()), SOURCE_UNIT, __LINE__);
    safe_connect(m_add_filesystem_button, SIGNAL(clicked()), this, SLOT(add_filesystem()), SOURCE_UNIT, __LINE__);
    safe_connect(m_edit_button, SIGNAL(clicked()), this, SLOT(edit()), SOURCE_UNIT, __LINE__);
    // Two events can change what the buttons may do: another current entry, and a changed device
    // list, which matters for the device limit even when the selection stays. partition_changed
    // does not lead to update_buttons, so code that depends on a new partition calls it directly,
    // as add_filesystem does.
    safe_connect(m_config_device_tree, SIGNAL(current_changed(QModelIndex, QModelIndex)), this, SLOT(update_buttons()),
                 SOURCE_UNIT, __LINE__);
    safe_connect(m_config_device_tree, SIGNAL(config_device_changed()), this, SLOT(update_buttons()), SOURCE_UNIT,
                 __LINE__);
    // Signal to signal: the tab repeats the tree's notices under its own name, so its users can
    // listen to the tab without knowing the tree.
    safe_connect(m_config_device_tree, SIGNAL(config_device_changed()), this, SIGNAL(config_device_changed()),
                 SOURCE_UNIT, __LINE__);
    safe_connect(m_config_device_tree, SIGNAL(partition_changed()), this, SIGNAL(partition_changed()), SOURCE_UNIT,
                 __LINE__);
    safe_connect(m_remove_button, SIGNAL(clicked()), this, SLOT(remove()), SOURCE_UNIT, __LINE__);
    safe_connect(m_select_button, SIGNAL(clicked()), this, SLOT(select_flash_loader()), SOURCE_UNIT, __LINE__);
}

ZYD_TAB_CONFIG_DEVICE::~ZYD_TAB_CONFIG_DEVICE() = default;

void ZYD_TAB_CONFIG_DEVICE::set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd)
{
    // A null document is refused and the former one stays in place, in the tab as well as in the
    // tree.
    if (zyd == nullptr)
    {
        internal_error("zyd != nullptr", __LINE__);
        return;
    }
    // Both must be switched together. current_element returns pointers that come from the tree's
    // model, while the lookups by id go through m_zyd; with two different documents an entry
    // selected in the tree would not be found by its id. The loader field is not read again here;
    // refresh does that.
    m_zyd = zyd;
    m_config_device_tree->set_zyd(std::move(zyd));
}

void ZYD_TAB_CONFIG_DEVICE::refresh()
{
    m_config_device_tree->refresh();
    update_flash_loader();
}

// Gives a borrowed pointer to the selected entry, or null when nothing is selected. The document
// owns the element, so the pointer must not be used after that entry has been removed. Callers
// look at class_type before they cast it.
PGM_COMMON_XML_ELEMENT* ZYD_TAB_CONFIG_DEVICE::current_element() const
{
    const QModelIndex current = m_config_device_tree->currentIndex();
    return current.isValid() ? static_cast<PGM_COMMON_XML_ELEMENT*>(current.internalPointer()) : nullptr;
}

// The first image of the first bitstream stands for the whole document: with images a and b in the
// first bitstream and c in the second, the kind of a is returned. The result feeds the rules on
// which partitions can be edited or removed and which have a page.
FIO_FILE_TYPE ZYD_TAB_CONFIG_DEVICE::get_bitstream_file_type() const
{
    const std::vector<PGM_COMMON_XML_ZYD_BITSTREAM*> bitstreams = ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get());
    if (bitstreams.empty())
        return FIO_INVALID_FILE;
    const std::vector<PGM_COMMON_XML_ZYD_PATH*> paths =
        ZYD_FILE_ASSISTANT::get_path_elements(m_zyd.get(), bitstreams.front()->attribute.id);
    // A bitstream without images comes only from a file made elsewhere: it has no file kind.
    return paths.empty() ? FIO_INVALID_FILE : fio_get_file_type(paths.front()->value);
}

// Covers the four buttons that depend on the selected entry. Add Device depends on the number of
// devices and Select on the output types, so they are set elsewhere.
void ZYD_TAB_CONFIG_DEVICE::set_element_buttons(bool add_partition, bool add_filesystem, bool edit, bool remove)
{
    m_add_partition_button->setEnabled(add_partition);
    m_add_filesystem_button->setEnabled(add_filesystem);
    m_edit_button->setEnabled(edit);
    m_remove_button->setEnabled(remove);
}

void ZYD_TAB_CONFIG_DEVICE::update_buttons()
{
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return;
    }
    const std::size_t devices = ZYD_FILE_ASSISTANT::get_flash_device_elements(m_zyd.get()).size();
    // The limit comes from the cache: with a maximum of 1, the button is enabled at zero devices
    // and disabled once one is present.
    m_add_device_button->setEnabled(devices < m_cache->m_max_flash_devices);
    // Visibility is decided first and for the whole configuration. The cases for a flash device
    // below may hide the button again, so this line has to run before the switch.
    m_add_filesystem_button->setVisible(
        ZYD_UTIL::file_system_is_supported(m_cache->m_config_mode, m_cache->m_family, m_cache->m_device));
    PGM_COMMON_XML_ELEMENT* element = current_element();
    if (element == nullptr)
    {
        set_element_buttons(false, false, false, false);
        return;
    }
    // class_type tells which class the element really is, and the static casts rest on it; a case
    // must cast to the class that belongs to its value.
    switch (element->class_type)
    {
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE:
        update_flash_device_buttons(static_cast<PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(element));
        break;
    case PGM_COMMON_XML_ENUM_PARTITION:
        update_partition_buttons(static_cast<const PGM_COMMON_XML_ZYD_PARTITION*>(element));
        break;
    case PGM_COMMON_XML_ENUM_MBR:
    {
        const std::string& id = static_cast<const PGM_COMMON_XML_ZYD_MBR*>(element)->attribute.id;
        set_element_buttons(ZYD_UTIL::mbr_is_add_partition_enabled(id), false, ZYD_UTIL::mbr_is_editable(id),
                            ZYD_UTIL::mbr_is_removable(id));
        break;
    }
    default:
        set_element_buttons(false, false, false, false);
        break;
    }
}

void ZYD_TAB_CONFIG_DEVICE::update_flash_device_buttons(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device)
{
    // This family's device can be edited but not removed or extended by hand; update_device keeps
    // it in step with the cache. It is also the one family for which edit_flash_device does
    // anything, which is why Edit is off in the two cases further down.
    if (m_cache->m_family == DEV_FAMILY_XANKOBEL)
    {
        set_element_buttons(false, false, true, false);
        m_add_filesystem_button->setVisible(false);
        return;
    }
    // In an MBR layout mbr_is_addable decides on the add button, whose click may open the MBR
    // dialog instead of the partition dialog; add_partition chooses between them. The file-system
    // button is hidden because this layout does not offer it on the device.
    if (ZYD_UTIL::mbr_is_supported(m_cache->m_config_mode, m_cache->m_family, m_cache->m_device))
    {
        set_element_buttons(ZYD_UTIL::mbr_is_addable(flash_device), false, false, true);
        m_add_filesystem_button->setVisible(false);
        return;
    }
    const bool file_system =
        ZYD_UTIL::file_system_is_supported(m_cache->m_config_mode, m_cache->m_family, m_cache->m_device);
    // A device takes one file-system partition: the button is enabled while no LITTLEFS partition
    // exists on this device and disabled once there is one. Another device's LITTLEFS partition
    // does not count, as the lookup is by device id.
    const bool has_file_system =
        ZYD_FILE_ASSISTANT::get_partition_element(m_zyd.get(), "LITTLEFS", flash_device->attribute.id) != nullptr;
    // Without file-system support the button has already been hidden by update_buttons, so its
    // enabled state is passed through unchanged.
    set_element_buttons(true, file_system ? !has_file_system : m_add_filesystem_button->isEnabled(), false, true);
}

void ZYD_TAB_CONFIG_DEVICE::update_partition_buttons(const PGM_COMMON_XML_ZYD_PARTITION* partition)
{
    if (m_cache->m_family == DEV_FAMILY_XANKOBEL)
    {
        set_element_buttons(false, false, true, false);
        return;
    }
    const std::string& id = partition->attribute.id;
    // Whether a partition may be edited or removed depends on more than its id: the mode, family,
    // device, number of bitstreams and the kind of the first image all count. A change to any of
    // them can change the buttons for the same selection.
    const FIO_FILE_TYPE first_image_type = get_bitstream_file_type();
    const ZYD_FRAME_WND_CACHE& cache = *m_cache;
    set_element_buttons(false, false,
                        ZYD_UTIL::partition_is_editable(id, cache.m_config_mode, cache.m_family, cache.m_device,
                                                        cache.m_multiple_bitstreams, cache.m_puf_raw_file,
                                                        first_image_type),
                        ZYD_UTIL::partition_is_removable(id, cache.m_config_mode, cache.m_family, cache.m_device,
                                                         cache.m_multiple_bitstreams, cache.m_puf_raw_file,
                                                         first_image_type));
}

void ZYD_TAB_CONFIG_DEVICE::update_flash_loader()
{
    if (m_zyd == nullptr || m_cache == nullptr)
    {
        internal_error(m_zyd == nullptr ? "m_zyd != nullptr" : "m_cache != nullptr", __LINE__);
        return;
    }
    // One output type that requires a loader is enough: for two types of which just the second
    // requires one, needed ends as true. With no output types it stays false and Select is
    // disabled.
    bool needed = false;
    for (const ZYD_FILE_TYPE type : ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get()))
        needed = needed || ZYD_DB::get_require_flash_loader(type);
    // The answer is also left in the shared cache, so other holders of the cache can read it
    // without going through the output types again.
    m_cache->m_need_flash_loader = needed;
    m_select_button->setEnabled(needed);
    // The first loader in the document is shown, even if no current output type needs one. The
    // signal goes out on every completed call, whether or not the text changed.
    const std::vector<PGM_COMMON_XML_ZYD_FLASH_LOADER*> loaders = ZYD_FILE_ASSISTANT::get_flash_loader_elements(m_zyd.get());
    m_flash_loader_edit->setText(loaders.empty() ? QString() : zyd_layout::text_of(loaders.front()->value));
    emit flash_loader_changed();
}

void ZYD_TAB_CONFIG_DEVICE::select_flash_loader()
{
    if (m_zyd == nullptr)
    {
        internal_error("m_zyd != nullptr", __LINE__);
        return;
    }
    // The chooser ships with the program; without it there is nothing to choose from.
    void* library = load_for_good(FLASH_LOADER_CHOOSER);
    // The function is looked up by name at run time, so the compiler cannot check it: its real
    // signature has to agree with TVRQ_EXPORT_DEVICE_DLG_FN. A missing library and a missing
    // function both end in a null pointer and a quiet return.
    const auto choose = reinterpret_cast<TVRQ_EXPORT_DEVICE_DLG_FN>(
        library == nullptr ? nullptr : thr_drl_find_function(library, "tvrq_export_device_dlg"));
    if (choose == nullptr)
        return;
    // The chooser answers through these two variables. Their starting values mean "nothing
    // chosen", so a dialog that leaves them untouched is treated like a cancelled one.
    const PGM_DEVICE* device = nullptr;
    bool accepted = false;
    choose(QString(), &device, 1, 0, &accepted);
    if (!accepted || device == nullptr)
        return;
    const DEV_FAMILY_ENUM family = ZYD_UTIL::get_family(m_zyd.get());
    // A generic family in the document sets no limit and accepts a loader of any family. Otherwise
    // the families must be equal; on a mismatch the message is shown and neither the field nor the
    // document changes.
    if (family != DEV_FAMILY_GENERIC && device->get_family() != family)
    {
        const std::unique_ptr<MSG_O> mismatch(MSG_ZYD::O::DEVICE_FAMILY_MISMATCH(dstr_get_user_string(family)));
        mismatch->display(nullptr);
        return;
    }
    m_flash_loader_edit->setText(zyd_layout::text_of(device->get_name()));
    if (!ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_FLASH_LOADER,
                                 {{ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, device->get_name()}}))
    {
        internal_error("success", __LINE__);
        return;
    }
    // Reached after the document has accepted the loader, so listeners that read it back find the
    // new value.
    emit flash_loader_changed();
}

void ZYD_TAB_CONFIG_DEVICE::add_device()
{
    // Starts as illegal so that, unless get_config_mode stores a real mode, the active serial test
    // below fails and the built-in dialog is used.
    PGMIO_CONFIG_SCHEME mode = PGMIO_CONFIG_SCHEME_ILLEGAL;
    ZYD_FILE_ASSISTANT::get_config_mode(m_zyd.get(), mode);
    const std::vector<ZYD_FILE_TYPE> types = ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get());
    // This check also covers the two paths below: add_device_from_chooser and the dialog call use
    // m_cache without testing it again.
    if (types.empty() || m_cache == nullptr)
        return;
    // Both conditions are needed for the external chooser. A JIC output in AS or AS_X4 mode goes
    // there; a JIC output in another mode, or another first output type in AS mode, gets the
    // built-in dialog.
    if (is_first_type_jic(types) && is_active_serial(mode))
    {
        add_device_from_chooser(mode);
        return;
    }
    ZYD_DLG_ADD_DEVICE dialog(ZYD_DB::get_config_device_family(mode), m_cache->m_family, m_cache->m_config_mode, this,
                              {});
    if (dialog.exec() == QDialog::Accepted)
        add_device_named(dialog.get_device_name());
}

void ZYD_TAB_CONFIG_DEVICE::add_device_from_chooser(PGMIO_CONFIG_SCHEME mode)
{
    // The record works in both directions: family and mode go in to narrow the choice, and the
    // chosen device_name comes back in the same object.
    NVFQ_CONFIG_DEVICE record;
    record.family = m_cache->m_family;
    record.config_mode = mode;
    write_chooser_lines("Before", record);
    void* library = load_for_good(FLASH_DEVICE_CHOOSER);
    if (library == nullptr)
    {
        internal_error(thr_drl_get_error(), __LINE__);
        return;
    }
    // If the function is missing the record keeps its empty name, so add_device_named below adds
    // nothing after the internal error.
    if (const auto choose = reinterpret_cast<NVFQ_DYN_DLG_FN>(thr_drl_find_function(library, "nvfq_dyn_dlg")))
        choose(this, &record, 0, 0, 1);
    else
        internal_error(thr_drl_get_error(), __LINE__);
    write_chooser_lines("After", record);
    add_device_named(record.device_name);
}

void ZYD_TAB_CONFIG_DEVICE::add_device_named(const std::string& device_name)
{
    // A device without a name is no device: nothing was chosen.
    if (!device_name.empty())
        m_config_device_tree->add_device(device_name, false);
}

// The name is taken from the cache and not from the parameter, so m_device_name must be up to date
// before this slot is called. Other families are left alone, because their flash devices are
// chosen by the user.
void ZYD_TAB_CONFIG_DEVICE::update_device(const QString& /*device_name*/)
{
    if (m_cache == nullptr || m_cache->m_family != DEV_FAMILY_XANKOBEL)
        return;
    // An unchanged device returns early, since clearing the tree and adding the same device again
    // would throw away what the user has set below it.
    if (m_config_device_tree->get_device(0) == m_cache->m_device_name)
        return;
    m_config_device_tree->clear();
    add_device_named(m_cache->m_device_name);
}

// Sends the selected entry to the editor for its class. Having no selection is an internal error
// here, because update_buttons disables Edit in that state; remove simply returns in the same
// case.
void ZYD_TAB_CONFIG_DEVICE::edit()
{
    PGM_COMMON_XML_ELEMENT* element = current_element();
    if (element == nullptr)
    {
        internal_error("current_element != nullptr", __LINE__);
        return;
    }
    switch (element->class_type)
    {
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE:
        edit_flash_device(static_cast<PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(element));
        break;
    case PGM_COMMON_XML_ENUM_MBR:
        edit_mbr(static_cast<PGM_COMMON_XML_ZYD_MBR*>(element));
        break;
    case PGM_COMMON_XML_ENUM_PARTITION:
        edit_partition(static_cast<PGM_COMMON_XML_ZYD_PARTITION*>(element));
        break;
    default:
        break;
    }
}

void ZYD_TAB_CONFIG_DEVICE::edit_flash_device(PGM_COMMON_XML_ZYD_FLASH_DEVICE* flash_device)
{
    if (m_cache == nullptr || m_cache->m_family != DEV_FAMILY_XANKOBEL)
        return;
    const std::string id = flash_device->attribute.id;
    // A working copy of the options: they are read from the document, handed to the dialog by
    // address and written back through the tree. The document itself is not touched while the
    // dialog is open.
    DSET_JKQ_DEV_OPTIONS_INFO options;
    if (!ZYD_FILE_ASSISTANT::get_internal_configuration_options(m_zyd.get(), options, id))
    {
        internal_error("success", __LINE__);
        return;
    }
    // The images offered follow the scheme: dual compressed images give CFM0 and CFM1, any other
    // scheme gives CFM0 alone.
    const bool dual = m_cache->m_config_scheme == PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES;
    std::vector<QString> images{QStringLiteral("CFM0")};
    if (dual)
        images.push_back(QStringLiteral("CFM1"));
    // This library is not kept, unlike the choosers: it is released on both ways out, so show must
    // not be called after the unload.
    void* library = thr_drl_load(DEVICE_OPTIONS_DIALOG);
    const auto show = reinterpret_cast<DSET_DYN_JKQ_DEV_OPTIONS_DLG_FN>(
        library == nullptr ? nullptr : thr_drl_find_function(library, "dset_dyn_jkq_dev_options_dlg"));
    if (show == nullptr)
    {
        internal_error(thr_drl_get_error(), __LINE__);
        thr_drl_unload(library);
        return;
    }
    show(this, &options, 1, dual,
         PGM_COMMON_INI::get_encrypted_timing_boolean(TEST_SETTING, false, true, true, nullptr, nullptr),
         PGM_COMMON_INI::get_boolean(JTAG_SECURITY_SETTING, false), images, QString(), 1);
    thr_drl_unload(library);
    m_config_device_tree->update_device(id, options);
}

void ZYD_TAB_CONFIG_DEVICE::remove()
{
    PGM_COMMON_XML_ELEMENT* element = current_element();
    if (element == nullptr)
        return;
    // A question is asked just for entries that have children, such as a device with partitions.
    // No is the default button, so pressing Enter keeps the entry, and any answer but Yes leaves
    // the document as it was.
    if (element->get_child_count(PGM_COMMON_XML_ENUM__INVALID__, true) > 0)
    {
        QMessageBox question(QMessageBox::Warning, QStringLiteral("Orvanta"),
                             QCoreApplication::translate("QWidget", "Removing this item will remove all of its child items."),
                             QMessageBox::Yes | QMessageBox::No);
        question.setInformativeText(QCoreApplication::translate("QWidget", "Do you want to continue?"));
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    // The parent has to be fetched before the removal, because the element is gone afterwards. The
    // tree's removal calls address an entry by its own id and the ids of what holds it.
    PGM_COMMON_XML_ELEMENT* holder = element->get_parent(nullptr);
    switch (element->class_type)
    {
    case PGM_COMMON_XML_ENUM_FLASH_DEVICE:
        m_config_device_tree->remove_device(static_cast<PGM_COMMON_XML_ZYD_FLASH_DEVICE*>(element)->attribute.id);
        break;
    case PGM_COMMON_XML_ENUM_MBR:
    {
        // A copy: the removal deletes the entry that holds the id.
        const std::string id = static_cast<PGM_COMMON_XML_ZYD_MBR*>(element)->attribute.id;
        if (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = as_flash_device(holder))
            m_config_device_tree->remove_mbr(id, device->attribute.id);
        break;
    }
    case PGM_COMMON_XML_ENUM_PARTITION:
    {
        const std::string id = static_cast<PGM_COMMON_XML_ZYD_PARTITION*>(element)->attribute.id;
        // A partition lies either directly in a device or in an MBR entry inside one. The first
        // case needs two ids, the second three: partition, entry and device. If the parents fit
        // neither shape, nothing is removed.
        if (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* device = as_flash_device(holder))
            m_config_device_tree->remove_partition(id, device->attribute.id);
        else if (const PGM_COMMON_XML_ZYD_MBR* mbr = as_mbr(holder))
            if (const PGM_COMMON_XML_ZYD_FLASH_DEVICE* mbr_device = as_flash_device(mbr->get_parent(nullptr)))
                m_config_device_tree->remove_mbr_partition(id, mbr->attribute.id, mbr_device->attribute.id);
        break;
    }
    default:
        break;
    }
}

void ZYD_TAB_CONFIG_DEVICE::reset()
{
    // The ids are fetched once, before the first removal, and each device is then removed by id,
    // so the loop holds no pointers to elements that it deletes.
    for (const std::string& id : ZYD_FILE_ASSISTANT::get_flash_device_ids(m_zyd.get()))
        m_config_device_tree->remove_device(id);
    const std::vector<PGM_COMMON_XML_ZYD_FLASH_LOADER*> loaders = ZYD_FILE_ASSISTANT::get_flash_loader_elements(m_zyd.get());
    // The loader is removed by naming its current value; a document without a loader skips the
    // call, and that is not an error.
    if (!loaders.empty() &&
        !ZYD_FILE_ASSISTANT::remove(m_zyd.get(), ZYD_CMD_OPT_FLASH_LOADER,
                                    {{ZYD_CMD_PARAM_FLASH_LOADER_FLASH_LOADER, loaders.front()->value}}))
        internal_error("success", __LINE__);
    // These come last because they read the document: the loader field then shows the state after
    // the removal, and Add Device is judged by the new number of devices.
    update_flash_loader();
    update_buttons();
}
