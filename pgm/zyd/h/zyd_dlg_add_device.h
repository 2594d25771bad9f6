// The dialog in which the user picks the configuration (flash) device to add: the devices of the
// device database of the families the configuration mode allows, filtered by the database's own
// flags and three configuration switches, in the database's order.
#ifndef ZYD_DLG_ADD_DEVICE_H
#define ZYD_DLG_ADD_DEVICE_H

#include <string>
#include <vector>

#include "bfcq_widgets.h"
#include "dev_family.h"
#include "pgmio_config_scheme.h"

class QComboBox;
class QDialogButtonBox;

class ZYD_DLG_ADD_DEVICE : public BFCQ_DIALOG
{
    Q_OBJECT

public:
    // The family and the scheme are kept with the dialog; the list depends on the allowed
    // families and the switches only.
    ZYD_DLG_ADD_DEVICE(std::vector<DEV_FAMILY_ENUM> allowed_families, DEV_FAMILY_ENUM family,
                       PGMIO_CONFIG_SCHEME scheme, QWidget* parent, Qt::WindowFlags flags);
    ~ZYD_DLG_ADD_DEVICE() override;

    // The chosen device's name, read after Accepted; the first listed device until the user
    // picks another.
    const std::string& get_device_name() const { return m_device_name; }

public slots:
    void set_device_name(const QString& name);

private slots:
    void store_device_name(int index);

private:
    void populate_device_combo_box();

    QComboBox* m_device_combo = nullptr;
    std::vector<DEV_FAMILY_ENUM> m_allowed_families;
    DEV_FAMILY_ENUM m_family;
    std::string m_device_name;
    PGMIO_CONFIG_SCHEME m_config_scheme;
    QDialogButtonBox* m_button_box = nullptr;
};

#endif
