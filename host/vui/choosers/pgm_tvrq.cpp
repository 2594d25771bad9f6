// The flash-loader device chooser: the devices of the device index that are no flash devices
// (the devices that can program a flash device), in the index's order.
#include <QComboBox>

#include <type_traits>
#include <vector>

#include "chooser_dialog.h"
#include "gfpdb.h"
#include "pgm_device.h"
#include "thr_drl_entry_points.h"

namespace
{
// A device counts as flash only if a flash manager exists for its name and lists it as built in;
// without a manager it stays on offer.
bool is_flash_device(const PGM_DEVICE& device)
{
    const auto manager = GFPDB_HELPER::get_flash_manager(device.get_name(), true, false);
    return manager != nullptr && manager->is_built_in_device(device.get_name(), true);
}
} // namespace

extern "C" __attribute__((visibility("default"))) int tvrq_export_device_dlg(QString /*filter*/,
                                                                            const PGM_DEVICE** device, int /*single*/,
                                                                            int /*flags*/, bool* accepted)
{
    CHOOSER_DIALOG chooser(nullptr, QStringLiteral("Select Flash Loader"));
    auto* devices = new QComboBox(&chooser.dialog);
    devices->setObjectName("m_device_combo");
    // Runs parallel to the combo box: row i is offered[i]. From a list of A, flash B and C, the
    // rows are A and C, and row 1 gives C.
    std::vector<const PGM_DEVICE*> offered;
    for (const PGM_DEVICE* candidate : PGM_DEVICE_INDEX::get_device_list())
        if (candidate != nullptr && !is_flash_device(*candidate))
        {
            offered.push_back(candidate);
            devices->addItem(QString::fromStdString(candidate->get_name()));
        }
    chooser.form->addRow(QStringLiteral("Device:"), devices);
    // An empty list leaves the index at -1. Each return of 0 leaves the outputs untouched, so a
    // caller that reads accepted has to clear it first.
    if (!chooser.run() || devices->currentIndex() < 0 || device == nullptr || accepted == nullptr)
        return 0;
    *device = offered[static_cast<std::size_t>(devices->currentIndex())];
    *accepted = true;
    return 1;
}

// The exported C name carries no parameter types, so a changed parameter list would otherwise go
// unnoticed until the call.
static_assert(std::is_same_v<decltype(&tvrq_export_device_dlg), TVRQ_EXPORT_DEVICE_DLG_FN>,
              "the entry point has the type its callers use");
