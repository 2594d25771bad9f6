// The flash-device chooser: the flash devices of the flash database, with their densities; when
// the record names families with their configuration schemes, only the devices of the families
// that list the record's mode.
#include <QComboBox>

#include <algorithm>
#include <type_traits>

#include "chooser_dialog.h"
#include "gfpdb.h"
#include "pgm_device.h"
#include "thr_drl_entry_points.h"

namespace
{
bool is_offered(const GFPDB_FLASH_DEVICE& device, const NVFQ_CONFIG_DEVICE& record)
{
    if (record.modes_by_family.empty())
        return true;
    const auto found = record.modes_by_family.find(device.family);
    return found != record.modes_by_family.end() &&
           std::find(found->second.begin(), found->second.end(), PGMIO_CONFIG_SCHEME(record.config_mode)) !=
               found->second.end();
}

QString density_text(const GFPDB_FLASH_DEVICE& device)
{
    std::uint64_t bytes = device.get_density_in_bytes();
    if (bytes == 0)
        if (const PGM_DEVICE* built_in = PGM_DEVICE_INDEX::lookup_device(device.name))
            if (const auto* records = built_in->get_pcf_info()->get_pcf_file_info(device.name))
                bytes = records->empty() ? 0 : records->front().get_device_bit_count(true) / 8;
    // In the largest unit the density fills: devices under 1 MiB would all read "0 MiB".
    const QString name = QString::fromStdString(device.name);
    if (bytes >= (std::uint64_t(1) << 20))
        return QStringLiteral("%1 (%2 MiB)").arg(name).arg(bytes >> 20);
    if (bytes >= (std::uint64_t(1) << 10))
        return QStringLiteral("%1 (%2 KiB)").arg(name).arg(bytes >> 10);
    return QStringLiteral("%1 (%2 bytes)").arg(name).arg(bytes);
}
} // namespace

extern "C" __attribute__((visibility("default"))) int nvfq_dyn_dlg(QWidget* parent, NVFQ_CONFIG_DEVICE* config_device,
                                                                  int /*flags*/, int /*reserved*/, int /*single*/)
{
    if (config_device == nullptr)
        return 0;
    CHOOSER_DIALOG chooser(parent, QStringLiteral("Select Flash Device"));
    auto* devices = new QComboBox(&chooser.dialog);
    devices->setObjectName("m_flash_device_combo");
    for (const GFPDB_FLASH_DEVICE& device : GFPDB_HELPER::get_flash_devices())
        if (is_offered(device, *config_device))
            devices->addItem(density_text(device), QString::fromStdString(device.name));
    chooser.form->addRow(QStringLiteral("Flash device:"), devices);
    if (!chooser.run() || devices->currentIndex() < 0)
        return 0;
    config_device->device_name = devices->currentData().toString().toStdString();
    return 1;
}

static_assert(std::is_same_v<decltype(&nvfq_dyn_dlg), NVFQ_DYN_DLG_FN>, "the entry point has the type its callers use");
