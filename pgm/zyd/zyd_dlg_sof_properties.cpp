/*
 * Builds a property sheet for one input file out of a fixed table of rows, then hides the rows
 * that the parameter database rules out for the device, the input type or the output types. What
 * remains is enabled or disabled by dependencies between parameters, first for the starting values
 * and later from the slots as rows change. Exclusions between parameters are applied when a
 * boolean row changes. Callers move values in and out as pairs of parameter id and text. If the
 * security group is visible, a disclaimer is added and OK waits until its box is ticked.
 */
#include "zyd_dlg_sof_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>

#include "gen_util.h"
#include "mem_export.h"
#include "pgm_common_ini.h"
#include "pgm_common_xml_zyd_enum.h"
#include "pgm_device.h"
#include "zyd_db_util.h"
#include "zyd_file_edit.h"
#include "zyd_gui_internal.h"
#include "zyd_key_entry_edit.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_sof_properties";
const MEM_INITIALIZER zyd_dlg_sof_properties_mem_initializer("ZYD");

using PARAM_ENUM = PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM;
using BROWSER = ZYD_PROPERTY_BROWSER;
using ITEMS = std::map<PGM_COMMON_XML_ENUM, std::string>;

// The keys are the enum values that the dependency checks compare with. A std::map iterates by
// key, so the order written here does not set the order of iteration.
const ITEMS SIGNING_ITEMS{{PGM_COMMON_XML_ENUM_OFF, "Off"}, {PGM_COMMON_XML_ENUM_ON, "On"}};
const ITEMS LEVELS_0_TO_3{{PGM_COMMON_XML_ENUM_0, "0: Off (unless by the OTP fuse option)"},
                          {PGM_COMMON_XML_ENUM_1, "1: Turns on until the next full configuration"},
                          {PGM_COMMON_XML_ENUM_2, "2: Turns on until the next Power-On-Reset event"},
                          {PGM_COMMON_XML_ENUM_3, "3: Turns on by blowing the corresponding fuses"}};
// Leaves out levels 0 and 1, for the one option that offers only 2 and 3.
const ITEMS LEVELS_2_TO_3{{PGM_COMMON_XML_ENUM_2, "2: Turns on until the next Power-On-Reset event"},
                          {PGM_COMMON_XML_ENUM_3, "3: Turns on by blowing the corresponding fuses"}};

// One row: its parameter, kind and label; a path row's file kind and dialog mode; a combo
// row's items.
struct ROW
{
    PARAM_ENUM id;
    BROWSER::PROPERTY_TYPE kind;
    const char* label;
    FIO_FILE_TYPE file_type = FIO_ALL_FILES;
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    // Must be set for a COMBO row, because make_row dereferences it without a test; the other
    // kinds leave it null.
    const ITEMS* items = nullptr;
};

struct GROUP
{
    const char* title;
    // Such a group is skipped as a whole when the dialog has no device, so its rows never exist
    // rather than being hidden.
    bool needs_device;
    std::vector<ROW> rows; // in the order placed, which is not id order
};

// Stores the address of levels, so the argument has to be a map that lives as long as the table; a
// temporary would leave the row with a dangling pointer.
ROW security_level(PARAM_ENUM id, const char* label, const ITEMS& levels = LEVELS_0_TO_3)
{
    return {id, BROWSER::COMBO, label, FIO_ALL_FILES, QFileDialog::ExistingFile, &levels};
}

ROW path_row(PARAM_ENUM id, const char* label, FIO_FILE_TYPE type, QFileDialog::FileMode mode = QFileDialog::ExistingFile)
{
    return {id, BROWSER::FILE_EDIT, label, type, mode};
}

// Titles are only marked for translation here and are translated when the group is added. The key
// programming file is the one path row with AnyFile, which lets the user name a file that does not
// exist yet; the other path rows require an existing one.
const std::vector<GROUP> GROUPS{
    {QT_TRANSLATE_NOOP("ZYD_DLG_SOF_PROPERTIES", "General settings"), false,
     {{ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION, BROWSER::BOOL, "Enable compression:"},
      {ZYD_CMD_PARAM_BITSTREAM_PATH_ENHANCED_COMPRESSION, BROWSER::BOOL, "Enable enhanced compression:"},
      {ZYD_CMD_PARAM_BITSTREAM_PATH_DECOMPRESSION_DURING_PR, BROWSER::BOOL,
       "Enable decompression during partial reconfiguration:"},
      {ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_UPGRADE, BROWSER::BOOL, "Generate RSU factory update image:"},
      {ZYD_CMD_PARAM_RAW_FILE_BITSWAP, BROWSER::BOOL, "Bit swap:"},
      {ZYD_CMD_PARAM_RAW_FILE_UDS_PUF, BROWSER::CHECK, "Use UDS PUF"}}},
    {QT_TRANSLATE_NOOP("ZYD_DLG_SOF_PROPERTIES", "HPS settings"), true,
     {path_row(ZYD_CMD_PARAM_BITSTREAM_PATH_HPS_PATH, "Bootloader:", FIO_HEX_FILE)}},
    {QT_TRANSLATE_NOOP("ZYD_DLG_SOF_PROPERTIES", "Signing tool settings"), true,
     {{ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, BROWSER::COMBO, "Enable signing tool:", FIO_ALL_FILES,
       QFileDialog::ExistingFile, &SIGNING_ITEMS},
      path_row(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE, "Private key file:", FIO_PEM_FILE),
      path_row(ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE, "Co-signed firmware:", FIO_FW_SOURCE_FILE)}},
    {QT_TRANSLATE_NOOP("ZYD_DLG_SOF_PROPERTIES", "Security settings"), true,
     {{ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, BROWSER::BOOL, "Enable encryption:"},
      {ZYD_CMD_PARAM_BITSTREAM_PATH_DECRYPTION_DURING_PR, BROWSER::BOOL,
       "Enable decryption during partial reconfiguration:"},
      {ZYD_CMD_PARAM_BITSTREAM_PATH_NON_VOLATILE_KEY, BROWSER::BOOL, "Enable non volatile key:"},
      path_row(ZYD_CMD_PARAM_BITSTREAM_PATH_EKP_FILE, "Key programming file:", FIO_EKP_FILE, QFileDialog::AnyFile),
      path_row(ZYD_CMD_PARAM_BITSTREAM_PATH_VLK_FILE, "Encryption lock file:", FIO_VLK_FILE),
      path_row(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1, "Key file:", FIO_KEY_FILE),
      {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1, BROWSER::KEY_ENTRY_EDIT, "Key:"},
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_EPOF_ONLY, "Only allow encrypted, authenticated POFs:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_CONFIG, "Disable external full-configuration:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_PR, "Disable external partial reconfiguration:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_KEY, "Disable key-related JTAG instructions:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG_EXT, "Disable other extended JTAG instructions:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG, "Force the external JTAG pins into BYPASS mode:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_HPS_JTAG,
                     "Force the internal HPS JTAG into BYPASS mode:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_OTP_KEY,
                     "Disable use of the non-volatile OTP fuse key:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_BATTERY_KEY, "Disable use of the battery-backed key:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_LOCK_BATTERY_KEY,
                     "Prevent the battery-backed key from being changed:"),
      security_level(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_SECURE, "Enable other security measures:", LEVELS_2_TO_3)}},
    {QT_TRANSLATE_NOOP("ZYD_DLG_SOF_PROPERTIES", "Encryption settings"), true,
     {{ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION, BROWSER::BOOL, "Finalize encryption:"},
      path_row(ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE, "Encryption key file:", FIO_VEK_FILE)}},
};
// Has to stay identical to the title in GROUPS: the constructor finds the group by its translated
// title to decide whether the disclaimer is needed.
constexpr const char* SECURITY_GROUP = "Security settings";
// Programmer setting that reveals the parameters of otherwise hidden families.
constexpr auto REVEAL_HIDDEN_FAMILIES = static_cast<PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM>(4);

void internal_error(const std::string& condition, int line)
{
    zyd_gui::internal_error(condition.c_str(), SOURCE_UNIT, line);
}

template <typename LIST, typename VALUE>
bool contains(const LIST& list, VALUE value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The parameters set_property_values passes over, so keys and key file paths handed in by the
// caller are not loaded into the rows.
bool is_key_param(std::uint32_t id)
{
    return id == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY2 || id == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1 ||
           id == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE2 || id == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1;
}

// These name the file itself and have no row in GROUPS, so set_property_values accepts that they
// cannot be set.
bool is_identity_param(std::uint32_t id)
{
    return id == ZYD_CMD_PARAM_BITSTREAM_ID || id == ZYD_CMD_PARAM_BITSTREAM_PATH || id == ZYD_CMD_PARAM_RAW_FILE_ID ||
           id == ZYD_CMD_PARAM_RAW_FILE_RAW_FILE;
}

// A plain cast without a range check; the id must already be a valid parameter number.
PARAM_ENUM param_of(std::uint32_t id)
{
    return static_cast<PARAM_ENUM>(id);
}

// Turns a table entry into a label and widget pair. The key length matters to the key row alone,
// and a kind without its own case becomes a check box.
ZYD_PROPERTY_BROWSER::PROPERTY make_row(const ROW& row, unsigned int key_bits)
{
    const std::string tooltip = ZYD_DB::get_description(row.id);
    switch (row.kind)
    {
    case BROWSER::BOOL:
        return BROWSER::create_bool_property(row.id, row.label, tooltip.c_str());
    case BROWSER::COMBO:
        return BROWSER::create_combo_property(row.id, row.label, tooltip.c_str(), *row.items);
    case BROWSER::FILE_EDIT:
        return BROWSER::create_file_edit_property(row.id, row.label, tooltip.c_str(), {row.file_type}, row.mode);
    case BROWSER::KEY_ENTRY_EDIT:
        return BROWSER::create_key_entry_edit_property(row.id, row.label, tooltip.c_str(), key_bits, QString());
    default:
        return BROWSER::create_check_property(row.id, row.label, tooltip.c_str());
    }
}
} // namespace

ZYD_DLG_SOF_PROPERTIES::ZYD_DLG_SOF_PROPERTIES(const PGM_DEVICE* device, FIO_FILE_TYPE input_file_type,
                                               std::vector<ZYD_FILE_TYPE> output_file_types, QWidget* parent,
                                               Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_device(device), m_input_file_type(input_file_type),
      m_output_file_types(std::move(output_file_types))
{
    setWindowTitle(tr("Input File Properties"));
    setWindowIcon(bfcq_get_icon(BFCQ_ICON_PROPERTIES));
    setSizeGripEnabled(false);
    m_properties = new ZYD_PROPERTY_BROWSER(this);
    m_properties->setObjectName("m_properties");
    // Without its groups the dialog is abandoned half built: no layout, buttons or connections are
    // made.
    if (!build_groups())
        return;
    // The order matters. Filtering comes first because the dependency pass and the connections
    // walk only the rows still shown, and the disclaimer depends on whether the security group
    // survived.
    filter_property();
    check_dependent_properties();
    if (m_device != nullptr && !m_properties->is_property_group_hidden(tr(SECURITY_GROUP)))
        add_legal_block();
    connect_property_signal();
    m_button_box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_button_box->setObjectName("m_button_box");
    // OK starts disabled, and enable_ok at the end of the constructor decides whether it may be
    // used.
    m_button_box->button(QDialogButtonBox::Ok)->setEnabled(false);

    // The button box and the disclaimer widgets are created without a parent; setLayout makes the
    // dialog their parent, and so their owner.
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_properties);
    if (m_legal_text != nullptr)
    {
        layout->addWidget(m_legal_text);
        layout->addWidget(m_legal_checkbox);
    }
    layout->addWidget(m_button_box);
    // Ties the dialog to its size hint, so the user cannot resize it and it adapts when its
    // contents change size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
    bfcq_fit_window_title(*this); // a raw file's few rows would leave the title cut short

    using zyd_gui::safe_connect;
    if (m_legal_checkbox != nullptr)
        safe_connect(m_legal_checkbox, SIGNAL(clicked()), this, SLOT(on_change_legal_checkbox()), SOURCE_UNIT, __LINE__);
    safe_connect(m_button_box, SIGNAL(accepted()), this, SLOT(accept()), SOURCE_UNIT, __LINE__);
    safe_connect(m_button_box, SIGNAL(rejected()), this, SLOT(reject()), SOURCE_UNIT, __LINE__);
    enable_ok();
}

// ---- building ----

bool ZYD_DLG_SOF_PROPERTIES::build_groups()
{
    // The 0 used without a device reaches no key row, since the key row sits in a group that needs
    // a device.
    const unsigned int key_bits = m_device != nullptr ? m_device->get_key_length() : 0;
    for (const GROUP& group : GROUPS)
    {
        if (group.needs_device && m_device == nullptr)
            continue;
        std::vector<PROPERTY> rows;
        for (const ROW& row : group.rows)
            rows.push_back(make_row(row, key_bits));
        if (!m_properties->add_property_group(tr(group.title), rows))
        {
            // A rejected group was not taken over, so its labels and widgets are still owned here
            // and must be deleted. Groups added in earlier rounds are left alone.
            for (const PROPERTY& row : rows)
            {
                delete row.label;
                delete row.widget;
            }
            internal_error("success", __LINE__);
            return false;
        }
    }
    return true;
}

// Needs a device, which filter_property checks before calling.
bool ZYD_DLG_SOF_PROPERTIES::is_shown_for_family(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const
{
    const DEV_FAMILY_ENUM family = m_device->get_family();
    const std::vector<DEV_FAMILY_ENUM> supported = ZYD_DB::get_supported_family(param);
    const std::vector<DEV_FAMILY_ENUM> excluded = ZYD_DB::get_excluded_family(param);
    // A list of supported families, if there is one, settles the matter and the excluded list is
    // ignored. With supported {A, B}, family C fails even if it is not excluded; with no supported
    // list, C passes unless it is excluded.
    if (!supported.empty() ? contains(supported, family) : !contains(excluded, family))
        return true;
    // Second chance for a family that failed above: both the programmer setting and the database's
    // hidden list must agree.
    return PGM_COMMON_INI::get_encrypted_boolean(REVEAL_HIDDEN_FAMILIES, false, false) &&
           ZYD_DB::supports_hidden_supported_family(param, family);
}

void ZYD_DLG_SOF_PROPERTIES::filter_property()
{
    for (std::uint32_t id : m_properties->get_ids(true))
    {
        // An empty type list in the database means no restriction. For output types, every
        // requested one must be supported: with supported {A, B} and requested {A, C}, C is
        // missing and the row is hidden. If no output type is requested, this test hides nothing.
        const PARAM_ENUM param = param_of(id);
        const std::vector<FIO_FILE_TYPE> input_types = ZYD_DB::get_supported_input_file_type(param);
        const std::vector<ZYD_FILE_TYPE> output_types = ZYD_DB::get_supported_output_file_type(param);
        const bool hidden =
            !ZYD_DB::get_enabled(param) || !ZYD_DB_UTIL::param_enabled_by_ini(param) ||
            (m_device != nullptr && !is_shown_for_family(param)) ||
            (!input_types.empty() && !contains(input_types, m_input_file_type)) ||
            (!output_types.empty() && std::any_of(m_output_file_types.begin(), m_output_file_types.end(),
                                                  [&](ZYD_FILE_TYPE type) { return !contains(output_types, type); }));
        if (hidden)
            m_properties->hide_property(id);
    }
    // Runs after the loop because whether a group should go depends on which of its rows were
    // hidden.
    m_properties->hide_property_group();
}

void ZYD_DLG_SOF_PROPERTIES::add_legal_block()
{
    m_legal_text = new QTextEdit;
    m_legal_text->setObjectName("m_legal_text");
    m_legal_text->setReadOnly(true);
    m_legal_text->setPlainText(QString::fromStdString(gen_get_bitstream_encryption_legal_text()));
    m_legal_text->setFixedSize(560, 60);
    QFont font = m_legal_text->font();
    font.setPointSize(10);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    m_legal_text->setFont(font);
    // The box takes the dialog's background, so it reads as part of the dialog.
    QPalette palette = m_legal_text->palette();
    palette.setColor(QPalette::Base, QPalette().color(QPalette::Window));
    m_legal_text->setPalette(palette);
    m_legal_checkbox = new QCheckBox(tr("By checking the box, you acknowledge that you have read and understand the "
                                        "disclaimer above. (This must be \nchecked to enable bitstream encryption "
                                        "generation.)"));
    m_legal_checkbox->setObjectName("m_legal_checkbox");
}

// Picks signal and slot by row kind. The SIGNAL and SLOT texts are matched at run time, so
// renaming a slot or changing its parameters still compiles here but breaks the connection.
void ZYD_DLG_SOF_PROPERTIES::connect_property_signal()
{
    for (const PROPERTY& row : m_properties->get_properties(false))
    {
        const char* signal = nullptr;
        const char* slot = nullptr;
        switch (row.type)
        {
        // A boolean row reports a combo box index, not a check state; index 1 means on.
        case BROWSER::BOOL:
            signal = SIGNAL(currentIndexChanged(int));
            slot = SLOT(on_change_bool_property(int));
            break;
        case BROWSER::COMBO:
            signal = SIGNAL(currentIndexChanged(int));
            slot = SLOT(on_change_combo_property(int));
            break;
        case BROWSER::FILE_EDIT:
            signal = SIGNAL(fileEditTextChanged(const QString&));
            slot = SLOT(on_change_file_edit_property(const QString&));
            break;
        case BROWSER::LINE_EDIT:
            signal = SIGNAL(textChanged(const QString&));
            slot = SLOT(on_change_line_edit_property(const QString&));
            break;
        case BROWSER::KEY_ENTRY_EDIT:
            signal = SIGNAL(keyEntryEditChanged(const QString&));
            slot = SLOT(on_change_key_edit_property(const QString&));
            break;
        case BROWSER::CHECK:
            signal = SIGNAL(stateChanged(int));
            slot = SLOT(on_change_check_property(int));
            break;
        default:
            // Ends the whole pass, so the rows after an unknown kind stay unconnected too.
            internal_error("Unrecogized property type in connect signal function", __LINE__);
            return;
        }
        zyd_gui::safe_connect(row.widget, signal, this, slot, SOURCE_UNIT, __LINE__);
    }
}

// ---- values ----

std::vector<std::uint32_t> ZYD_DLG_SOF_PROPERTIES::get_property_ids() const
{
    return m_properties->get_ids(false);
}

// Hidden rows are left out, so a parameter filtered away is not reported, not even with a default
// value.
ZYD_DLG_SOF_PROPERTIES::PARAMS ZYD_DLG_SOF_PROPERTIES::get_property_values() const
{
    PARAMS values;
    for (std::uint32_t id : m_properties->get_ids(false))
        values.push_back({param_of(id), m_properties->get_widget_value(id).toUtf8().toStdString()});
    return values;
}

void ZYD_DLG_SOF_PROPERTIES::set_property_values(const PARAMS& values)
{
    for (const auto& pair : values)
    {
        if (is_key_param(pair.first))
            continue;
        // A value that cannot be set is tolerated for the identity parameters alone. For any other
        // parameter the error is reported and the remaining pairs are not applied, so the order of
        // the pairs matters in that case.
        if (m_properties->set_widget_value(pair.first, QString::fromStdString(pair.second)) ||
            is_identity_param(pair.first))
            continue;
        internal_error("pair.first == ZYD_CMD_PARAM_BITSTREAM_ID || pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH || "
                       "pair.first == ZYD_CMD_PARAM_RAW_FILE_ID || pair.first == ZYD_CMD_PARAM_RAW_FILE_RAW_FILE",
                       __LINE__);
        return;
    }
}

// The row yields text, while the database lists its permitted values as enums, so the text is
// converted before comparing.
PGM_COMMON_XML_ENUM ZYD_DLG_SOF_PROPERTIES::combo_value(std::uint32_t id) const
{
    return ZYD_FILE_ASSISTANT::convert_string_to_xml_enum(m_properties->get_widget_value(id).toStdString());
}

// ---- dependencies and exclusions ----

bool ZYD_DLG_SOF_PROPERTIES::is_parent_on(std::uint32_t child, const PROPERTY& parent, bool& on) const
{
    switch (parent.type)
    {
    case BROWSER::BOOL:
        on = ZYD_FILE_ASSISTANT::convert_string_to_bool(m_properties->get_widget_value(parent.id).toStdString());
        return true;
    case BROWSER::FILE_EDIT:
    case BROWSER::LINE_EDIT:
    case BROWSER::KEY_ENTRY_EDIT:
        on = !m_properties->get_widget_value(parent.id).isEmpty();
        return true;
    // For a combo box, "on" depends on who asks, because the permitted values are stored with the
    // child. If a child lists only ON, it sees the signing row as on at "On" and as off at "Off".
    case BROWSER::COMBO:
    {
        const std::vector<PGM_COMMON_XML_ENUM> allowed = ZYD_DB::get_dependent_param_enum_value(param_of(child));
        if (allowed.empty())
        {
            internal_error("Missing dependent_param_enum_value of parent_param=" + PGM_COMMON_XML_ZYD_CMD_PARAM[child] +
                               " in cmd param db",
                           __LINE__);
            return false;
        }
        on = contains(allowed, combo_value(parent.id));
        return true;
    }
    default:
        internal_error("Unsupported property type (" + std::to_string(parent.type) + ") in check_dependent_properties",
                       __LINE__);
        return false;
    }
}

// Sets the starting state before any signal is connected. For a child with parents P1 off and P2
// on, the loop stops at P2 and applies it; with both off, P2 is applied as off. The result is
// applied to all shown children of that parent, not just the one being looked at.
void ZYD_DLG_SOF_PROPERTIES::check_dependent_properties()
{
    for (const PROPERTY& child : m_properties->get_properties(false))
    {
        const std::vector<PARAM_ENUM> parents = ZYD_DB::get_dependent_param(param_of(child.id));
        if (parents.empty())
            continue;
        // The first parent that is on decides; without one, the last parent.
        PROPERTY decisive;
        bool on = false;
        for (PARAM_ENUM id : parents)
        {
            decisive = m_properties->get_property(id);
            if (!is_parent_on(child.id, decisive, on))
                return;
            if (on)
                break;
        }
        // A combo parent is passed on by value, because "on" was worked out for this child and its
        // siblings may permit other values.
        if (decisive.type == BROWSER::COMBO)
            check_combo_dependent_property(decisive.id, combo_value(decisive.id));
        else
            check_dependent_property(decisive.id, on);
    }
}

// The recursion ends only if the dependencies in the database form no cycle, as the sole guard is
// against a row that is its own parent. If B depends on A and C on B, turning A off disables both,
// while turning A on enables B and leaves C as it is.
void ZYD_DLG_SOF_PROPERTIES::check_dependent_property(std::uint32_t parent, bool on)
{
    for (const PROPERTY& child : m_properties->get_properties(false))
    {
        if (child.id == parent || !ZYD_DB::supports_dependent_param(param_of(child.id), param_of(parent)))
            continue;
        zyd_gui::set_row_enabled(child.widget, on);
        // Disabling reaches the rows below; enabling stops here.
        if (!on)
            check_dependent_property(child.id, false);
    }
}

void ZYD_DLG_SOF_PROPERTIES::check_combo_dependent_property(std::uint32_t parent, PGM_COMMON_XML_ENUM value)
{
    for (const PROPERTY& child : m_properties->get_properties(false))
    {
        if (child.id == parent || !ZYD_DB::supports_dependent_param(param_of(child.id), param_of(parent)))
            continue;
        // Each child is checked against its own list, so one value can enable some children and
        // disable others in the same pass.
        const bool enabled = contains(ZYD_DB::get_dependent_param_enum_value(param_of(child.id)), value);
        zyd_gui::set_row_enabled(child.widget, enabled);
        if (!enabled)
            check_dependent_property(child.id, false);
    }
}

// Unlike the dependency pass, this one reaches direct rows only and does not recurse.
void ZYD_DLG_SOF_PROPERTIES::check_exclusive_property(std::uint32_t parent, bool on)
{
    const std::vector<PROPERTY> shown = m_properties->get_properties(false);
    for (const PROPERTY& child : shown)
    {
        if (child.id == parent || !ZYD_DB::supports_exclusive_param(param_of(child.id), param_of(parent)))
            continue;
        // Released only while no other shown boolean row that excludes it reads "1".
        const bool still_excluded = std::any_of(shown.begin(), shown.end(), [&](const PROPERTY& other) {
            return other.id != parent && other.id != child.id && other.type == BROWSER::BOOL &&
                   ZYD_DB::supports_exclusive_param(param_of(child.id), param_of(other.id)) &&
                   m_properties->get_widget_value(other.id) == QLatin1String("1");
        });
        zyd_gui::set_row_enabled(child.widget, !on && !still_excluded);
    }
}

// ---- slots ----

std::uint32_t ZYD_DLG_SOF_PROPERTIES::sender_id() const
{
    const std::uint32_t id = m_properties->get_id_by_widget(qobject_cast<const QWidget*>(sender()));
    if (id >= PGM_COMMON_XML_ZYD_CMD_PARAM_COUNT)
    {
        internal_error("id < ZYD_CMD_PARAM_MAX", __LINE__);
        return BROWSER::NO_ID;
    }
    return id;
}

void ZYD_DLG_SOF_PROPERTIES::on_change_bool_property(int index)
{
    const std::uint32_t id = sender_id();
    if (id == BROWSER::NO_ID)
        return;
    check_dependent_property(id, index == 1);
    // Runs second, so for a row touched by both passes the exclusion has the last word.
    check_exclusive_property(id, index == 1);
}

// The index is ignored because an item's position says nothing about its enum value; the value is
// read back from the row.
void ZYD_DLG_SOF_PROPERTIES::on_change_combo_property(int)
{
    const std::uint32_t id = sender_id();
    if (id != BROWSER::NO_ID)
        check_combo_dependent_property(id, combo_value(id));
}

void ZYD_DLG_SOF_PROPERTIES::on_change_file_edit_property(const QString& value)
{
    const std::uint32_t id = sender_id();
    if (id == BROWSER::NO_ID)
        return;
    check_dependent_property(id, !value.isEmpty());
    // All path rows drive their dependents by being filled or empty; only the key file goes on to
    // refill the key selector.
    if (id != ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1)
        return;
    // The chosen key file's keys replace the selector's: read from the absolute path the row holds.
    if (auto* keys = qobject_cast<ZYD_KEY_ENTRY_EDIT*>(m_properties->get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1)))
        keys->populate_key_combo(m_properties->get_widget_value(id));
}

// Any text counts as on, even a single space, since only emptiness is tested.
void ZYD_DLG_SOF_PROPERTIES::on_change_line_edit_property(const QString& value)
{
    const std::uint32_t id = sender_id();
    if (id != BROWSER::NO_ID)
        check_dependent_property(id, !value.isEmpty());
}

// The key's hexadecimal text arrives here; it is only tested for emptiness.
void ZYD_DLG_SOF_PROPERTIES::on_change_key_edit_property(const QString& value)
{
    const std::uint32_t id = sender_id();
    if (id != BROWSER::NO_ID)
        check_dependent_property(id, !value.isEmpty());
}

void ZYD_DLG_SOF_PROPERTIES::on_change_check_property(int check_state)
{
    const std::uint32_t id = sender_id();
    // Only a full check counts as on; Qt's partially checked state is treated as off.
    if (id != BROWSER::NO_ID)
        check_dependent_property(id, check_state == Qt::Checked);
}

void ZYD_DLG_SOF_PROPERTIES::on_change_legal_checkbox()
{
    enable_ok();
}

// Without a disclaimer OK is available at once. With one it follows the check box both ways, so
// clearing the tick disables OK again.
void ZYD_DLG_SOF_PROPERTIES::enable_ok()
{
    if (m_button_box != nullptr)
        m_button_box->button(QDialogButtonBox::Ok)
            ->setEnabled(m_legal_checkbox == nullptr || m_legal_checkbox->isChecked());
}
