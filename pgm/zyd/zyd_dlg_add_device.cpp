#include "zyd_dlg_add_device.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include <algorithm>

#include "cfg_export.h"
#include "dev_family_manager.h"
#include "mem_export.h"
#include "pgm_device.h"
#include "zyd_flash_layout_dialog_internal.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_gui_internal.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_add_device";
const MEM_INITIALIZER zyd_dlg_add_device_mem_initializer("ZYD");

// Device 677 of family 40 is offered only when switched on.
constexpr DEV_DEVICE_ENUM CFI_4G_DEVICE = DEV_DEVICE_ENUM(677);

// The name a family-40 device is offered under: its last character made "b".
std::string parallel_flash_name(std::string name)
{
    if (!name.empty())
        name.back() = 'b';
    return name;
}

// Whether the device database offers the device at all, asking each method only when the
// record's own marker says so (here the marker and the method are the same field).
bool is_offered(const PGM_DEVICE& device)
{
    return !device.is_dev_not_listed() && !device.is_dev_no_pof();
}

// The name the list shows for a device of an allowed family; empty when the family's rule
// leaves it out.
std::string listed_name(const PGM_DEVICE& device)
{
    if (device.get_family() == DEV_FAMILY_NORVEX_CFI)
    {
        if (device.get_device_enum() == CFI_4G_DEVICE && !cfg_is_on("pgm_allow_cfi4g", false))
            return std::string();
        return parallel_flash_name(device.get_name());
    }
    if (device.get_device_class() != PGM_DEVICE_CLASS_SERIAL_CONFIG)
        return std::string();
    switch (device.get_family())
    {
    case DEV_FAMILY_OSTEVAL:
    {
        const bool qmb = PGM_DEVICE_INDEX::is_qmb_osteval_device(device.get_name());
        const bool listed = (qmb && cfg_is_on("PGM_ALLOW_ZKOE_DEVICE", true)) ||
                            (!qmb && cfg_is_on("PGM_ALLOW_OSTEVAL_DEVICE", false));
        return listed ? device.get_name() : std::string();
    }
    case DEV_FAMILY_ZKO1:
    case DEV_FAMILY_ZKO2:
        return device.get_name();
    case DEV_FAMILY_ASC:
        return PGM_DEVICE_INDEX::enable_asc_device(&device, true, true) ? device.get_name() : std::string();
    default:
        return std::string();
    }
}
} // namespace

ZYD_DLG_ADD_DEVICE::ZYD_DLG_ADD_DEVICE(std::vector<DEV_FAMILY_ENUM> allowed_families, DEV_FAMILY_ENUM family,
                                       PGMIO_CONFIG_SCHEME scheme, QWidget* parent, Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_allowed_families(std::move(allowed_families)), m_family(family),
      m_config_scheme(scheme)
{
    QVBoxLayout* layout = zyd_layout::set_up(this, tr("Add Device"));
    m_device_combo = new QComboBox(this);
    m_device_combo->setObjectName("m_device_combo");
    QFormLayout* form = zyd_layout::add_form(layout);
    zyd_layout::add_row(form, tr("Device"), m_device_combo);
    m_button_box = zyd_layout::add_button_box(this, layout, SLOT(accept()), SOURCE_UNIT, __LINE__);

    using zyd_gui::safe_connect;
    safe_connect(m_device_combo, SIGNAL(currentIndexChanged(int)), this, SLOT(store_device_name(int)), SOURCE_UNIT,
                 __LINE__);
    populate_device_combo_box();
    // Nothing to add from an empty list.
    zyd_layout::enable_ok(m_button_box, m_device_combo->count() > 0);
}

ZYD_DLG_ADD_DEVICE::~ZYD_DLG_ADD_DEVICE() = default;

void ZYD_DLG_ADD_DEVICE::set_device_name(const QString& name)
{
    m_device_name = zyd_layout::std_text(name);
}

void ZYD_DLG_ADD_DEVICE::store_device_name(int index)
{
    set_device_name(index < 0 ? QString() : m_device_combo->itemText(index));
}

void ZYD_DLG_ADD_DEVICE::populate_device_combo_box()
{
    const DEV_FAMILY_MANAGER family_manager;
    for (const PGM_DEVICE* device : PGM_DEVICE_INDEX::get_device_list())
    {
        if (device == nullptr)
        {
            zyd_gui::internal_error("device != NULL", SOURCE_UNIT, __LINE__);
            return;
        }
        if (!is_offered(*device) || std::find(m_allowed_families.begin(), m_allowed_families.end(),
                                              device->get_family()) == m_allowed_families.end())
            continue;
        const std::string name = listed_name(*device);
        if (!name.empty())
            m_device_combo->addItem(QString::fromLatin1(name.c_str()));
    }
}
