// The internal-flash device-options form: every option of the record, edited in place on OK.
// Configuration beyond CFM0 only with dual images, the JTAG security and test switches only when
// asked for; the UFM source is one of the offered images or a file.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>
#include <type_traits>
#include <vector>

#include "chooser_dialog.h"
#include "dset_jkq_dev_options_info.h"
#include "thr_drl_entry_points.h"

namespace
{
// One flag of the record as a check box.
struct FLAG_ROW
{
    const char* label;
    const char* name;
    // A pointer to member, so one table row serves both for reading the flag and for writing it
    // back.
    bool DSET_JKQ_DEV_OPTIONS_INFO::*field;
};

// Row order is the order on the form. The second text is the object name by which a check box can
// be found from outside.
constexpr FLAG_ROW COMMON_FLAGS[] = {
    {"Enable user I/O weak pull-up", "m_weak_pullup_check", &DSET_JKQ_DEV_OPTIONS_INFO::enable_user_ios_weak_pullup},
    {"ISP source", "m_isp_source_check", &DSET_JKQ_DEV_OPTIONS_INFO::isp_source},
    {"Enable verify protect", "m_verify_protect_check", &DSET_JKQ_DEV_OPTIONS_INFO::enable_verify_protect},
    {"Encrypted POF only", "m_encrypted_pof_only_check", &DSET_JKQ_DEV_OPTIONS_INFO::enable_encrypted_pof_only},
    {"Enable SPI mode", "m_spi_mode_check", &DSET_JKQ_DEV_OPTIONS_INFO::enable_spi_mode},
    {"Force SSMCLK to use ISMCLK", "m_force_ssmclk_check", &DSET_JKQ_DEV_OPTIONS_INFO::force_ssmclk_to_use_ismclk},
};
// Each of the tables from here on is shown under its own condition, so they stay apart from the
// common rows.
constexpr FLAG_ROW DUAL_FLAGS[] = {
    {"Configure beyond CFM0", "m_beyond_cfm0_check", &DSET_JKQ_DEV_OPTIONS_INFO::config_beyond_cfm0},
};
constexpr FLAG_ROW JTAG_FLAGS[] = {
    {"Enable JTAG security", "m_jtag_security_check", &DSET_JKQ_DEV_OPTIONS_INFO::enable_jtag_security},
};
constexpr FLAG_ROW TEST_FLAGS[] = {
    {"Enable test", "m_enable_test_check", &DSET_JKQ_DEV_OPTIONS_INFO::enable_test},
    {"Disable test", "m_disable_test_check", &DSET_JKQ_DEV_OPTIONS_INFO::disable_test},
};

// Builds the rows and remembers which field each check box stands for. It holds references to the
// dialog and the record, so it must not outlive either; the widgets belong to the dialog.
struct FORM
{
    CHOOSER_DIALOG& chooser;
    DSET_JKQ_DEV_OPTIONS_INFO& options;
    // The check boxes actually shown, with their fields. A row left off the form is missing here:
    // with dual false, OK leaves config_beyond_cfm0 as it was.
    std::vector<std::pair<QCheckBox*, bool DSET_JKQ_DEV_OPTIONS_INFO::*>> flags;

    template <std::size_t N>
    void add(const FLAG_ROW (&rows)[N])
    {
        for (const FLAG_ROW& row : rows)
        {
            auto* check = new QCheckBox(QString::fromLatin1(row.label), &chooser.dialog);
            check->setObjectName(row.name);
            // The record is only read here; changes wait in the widgets until OK, which makes
            // Cancel leave it untouched.
            check->setChecked(options.*row.field);
            chooser.form->addRow(check);
            flags.emplace_back(check, row.field);
        }
    }
    // Returns the spin box because the caller reads its value back by hand, unlike a flag, which
    // add() records.
    QSpinBox* add_number(const char* label, const char* name, std::uint32_t value)
    {
        auto* number = new QSpinBox(&chooser.dialog);
        number->setObjectName(name);
        number->setRange(0, std::numeric_limits<int>::max());
        // QSpinBox holds an int, so the value is capped before the cast: 3000000000 shows as
        // 2147483647, where a plain cast would turn negative.
        number->setValue(static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max())));
        chooser.form->addRow(QString::fromLatin1(label), number);
        return number;
    }
};
} // namespace

// Works in three steps: fill the form from the record, run it, copy the widgets back. Returns 1
// after OK, and 0 on Cancel or for a null record.
extern "C" __attribute__((visibility("default"))) int dset_dyn_jkq_dev_options_dlg(
    QWidget* parent, DSET_JKQ_DEV_OPTIONS_INFO* options, int /*flags*/, bool dual, bool test_options,
    bool jtag_security, std::vector<QString> images, QString /*title*/, int /*reserved*/)
{
    if (options == nullptr)
        return 0;
    CHOOSER_DIALOG chooser(parent, QStringLiteral("Device Options"));
    FORM form{chooser, *options, {}};
    QSpinBox* power_on = form.add_number("Power-on scheme:", "m_power_on_scheme_spin", options->power_on_scheme);
    form.add(COMMON_FLAGS);
    if (dual)
        form.add(DUAL_FLAGS);
    if (jtag_security)
        form.add(JTAG_FLAGS);
    if (test_options)
        form.add(TEST_FLAGS);
    // The switch and its value are separate fields: the number stays editable and is stored even
    // when the switch is off.
    auto* watchdog_set = new QCheckBox(QStringLiteral("Watchdog"), &chooser.dialog);
    watchdog_set->setObjectName("m_watchdog_check");
    watchdog_set->setChecked(options->watchdog_value_set);
    chooser.form->addRow(watchdog_set);
    QSpinBox* watchdog = form.add_number("Watchdog value:", "m_watchdog_spin", options->watchdog_value);
    auto* fallback_set = new QCheckBox(QStringLiteral("Fallback address"), &chooser.dialog);
    fallback_set->setObjectName("m_fallback_check");
    fallback_set->setChecked(options->fallback_address_set);
    chooser.form->addRow(fallback_set);
    QSpinBox* fallback = form.add_number("Fallback address:", "m_fallback_spin", options->fallback_address);
    auto* source = new QComboBox(&chooser.dialog);
    source->setObjectName("m_ufm_source_combo");
    for (const QString& image : images)
        source->addItem(image);
    source->addItem(QStringLiteral("File"));
    // An index past the images selects File, the last entry. With two images, 0 and 1 select them
    // and 2 selects File; with no images File is entry 0.
    source->setCurrentIndex(options->ufm_source < images.size() ? int(options->ufm_source) : source->count() - 1);
    chooser.form->addRow(QStringLiteral("UFM source:"), source);
    auto* source_file = new QLineEdit(QString::fromStdString(options->ufm_source_file), &chooser.dialog);
    source_file->setObjectName("m_ufm_source_file_edit");
    chooser.form->addRow(QStringLiteral("UFM source file:"), source_file);

    if (!chooser.run())
        return 0;
    options->power_on_scheme = static_cast<std::uint32_t>(power_on->value());
    for (const auto& [check, field] : form.flags)
        options->*field = check->isChecked();
    options->watchdog_value_set = watchdog_set->isChecked();
    options->watchdog_value = static_cast<std::uint32_t>(watchdog->value());
    options->fallback_address_set = fallback_set->isChecked();
    options->fallback_address = static_cast<std::uint32_t>(fallback->value());
    const bool from_file = source->currentIndex() == source->count() - 1;
    // File is stored as 2 whatever its place in the list: with one image it is entry 1 and still
    // stored as 2.
    options->ufm_source = from_file ? 2u : static_cast<std::uint32_t>(source->currentIndex());
    // Picking an image drops a file name left in the edit.
    options->ufm_source_file = from_file ? source_file->text().toStdString() : std::string();
    return 1;
}

static_assert(std::is_same_v<decltype(&dset_dyn_jkq_dev_options_dlg), DSET_DYN_JKQ_DEV_OPTIONS_DLG_FN>,
              "the entry point has the type its callers use");
