/*
 * Builds a dialog for the options of one output file and hands the user's choices back as a
 * parameter list. The constructor creates a widget for each entry in ROWS, hides the rows that do
 * not apply, and lets one init method per file type fill its widgets from the options element
 * found in the XML model. Later, get_params reads the same widgets and returns text values; the
 * code here does not write to the model. The parameter id ties this together: it identifies the
 * row, finds its widget and keys the result. Rows and button box must exist before the init
 * methods run.
 */
#include "zyd_dlg_output_file_properties.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "fio_extension.h"
#include "mem_export.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_flash_layout_text_internal.h"
#include "zyd_gui_internal.h"
#include "zyd_property_browser.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_dlg_output_file_properties";
const MEM_INITIALIZER zyd_dlg_output_file_properties_mem_initializer("ZYD");

// Each value list pairs by index with the label list that follows it, so an entry must be added,
// removed or moved in both. fill_combo compares only the sizes, so a swapped order would go
// unnoticed: PGM_COMMON_XML_ENUM_V at position 1 belongs to "Verify" at position 1.
const std::vector<PGM_COMMON_XML_ENUM> OPERATIONS{PGM_COMMON_XML_ENUM_P, PGM_COMMON_XML_ENUM_V, PGM_COMMON_XML_ENUM_PB};
const std::vector<const char*> OPERATION_LABELS{"Program", "Verify", "Blank-check and program"};
const std::vector<PGM_COMMON_XML_ENUM> VOLTAGES{PGM_COMMON_XML_ENUM_1_5V, PGM_COMMON_XML_ENUM_1_8V,
                                                PGM_COMMON_XML_ENUM_2_5V, PGM_COMMON_XML_ENUM_3_3V,
                                                PGM_COMMON_XML_ENUM_5_0V};
const std::vector<const char*> VOLTAGE_LABELS{"1.5 volts", "1.8 volts", "2.5 volts", "3.3 volts", "5.0 volts"};
const std::vector<PGM_COMMON_XML_ENUM> DIRECTIONS{PGM_COMMON_XML_ENUM_UP, PGM_COMMON_XML_ENUM_DOWN};
const std::vector<const char*> DIRECTION_LABELS{"Up", "Down"};
// Position 0 is off and position 1 is on. The init methods depend on this when they turn a stored
// bool straight into a combo index.
const std::vector<const char*> BITSWAP_LABELS{"Off", "On"};

using PARAM_ENUM = PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM;
constexpr PARAM_ENUM OPERATION = ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_OPERATION;
constexpr PARAM_ENUM FREQUENCY = ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_FREQUENCY;
constexpr PARAM_ENUM VOLTAGE = ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_VOLTAGE;
constexpr PARAM_ENUM START = ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_S_ADDR;
constexpr PARAM_ENUM PUF_START = ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_PUF_S_ADDR;
constexpr PARAM_ENUM DIRECTION = ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_DIRECTION;
constexpr PARAM_ENUM BITSWAP = ZYD_CMD_PARAM_OUTPUT_FILE_FILE_OPTIONS_BITSWAP;
// A secondary file has a bit swap parameter of its own and therefore a row of its own. Both rows
// carry the same label, and the file type is tested separately for each when the rows are
// filtered.
constexpr PARAM_ENUM SECONDARY_BITSWAP = ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_FILE_OPTIONS_BITSWAP;

// Selects the widget class that add_rows creates. It is separate from the browser's property type
// because the two do not map one to one: a hex editor is registered as LINE_EDIT, and the bit swap
// combos are registered as BOOL.
enum EDITOR_KIND
{
    COMBO_EDITOR,
    LINE_EDITOR,
    HEX_EDITOR,
};

// The eight rows, in the order they are added.
struct ROW
{
    // Also the key under which combo() and line_edit() find the widget again, so no two rows may
    // share an id.
    PARAM_ENUM id;
    const char* label;
    const char* object_name;
    EDITOR_KIND editor;
    ZYD_PROPERTY_BROWSER::PROPERTY_TYPE kind;
};
constexpr ROW ROWS[] = {
    {OPERATION, "Operation:", "operation_combo", COMBO_EDITOR, ZYD_PROPERTY_BROWSER::COMBO},
    {FREQUENCY, "TCK frequency:", "frequency_edit", LINE_EDITOR, ZYD_PROPERTY_BROWSER::LINE_EDIT},
    {VOLTAGE, "Supply voltage:", "voltage_combo", COMBO_EDITOR, ZYD_PROPERTY_BROWSER::COMBO},
    {START, "Start address:", "start_edit", HEX_EDITOR, ZYD_PROPERTY_BROWSER::LINE_EDIT},
    {PUF_START, "PUF start address:", "puf_start_edit", HEX_EDITOR, ZYD_PROPERTY_BROWSER::LINE_EDIT},
    {DIRECTION, "Direction:", "direction_combo", COMBO_EDITOR, ZYD_PROPERTY_BROWSER::COMBO},
    {BITSWAP, "Bit swap:", "bitswap_combo", COMBO_EDITOR, ZYD_PROPERTY_BROWSER::BOOL},
    {SECONDARY_BITSWAP, "Bit swap:", "sec_bitswap_combo", COMBO_EDITOR, ZYD_PROPERTY_BROWSER::BOOL},
};
// Eight hexadecimal digits cover a 32-bit address, from 00000000 to FFFFFFFF, and match the width
// of the stored "0x%08X" text.
constexpr int HEX_DIGITS = 8;

// Adds the source unit to a report. The line is a parameter because __LINE__ written in here would
// point at this function instead of the check that failed. Callers return or clean up themselves
// afterwards.
void internal_error(const std::string& condition, int line)
{
    zyd_gui::internal_error(condition.c_str(), SOURCE_UNIT, line);
}

// Parameter values travel as text, so an enum has to be converted before it goes into the list.
std::string number_text(PGM_COMMON_XML_ENUM value)
{
    return ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(value);
}

// Fills a combo with one item per value, the label as text and the number as data.
template <typename VALUE>
void fill_combo(QComboBox* combo, const std::vector<VALUE>& values, const std::vector<const char*>& labels,
                const char* check)
{
    // A size mismatch leaves the combo empty, which keeps labels[i] from being read past its end.
    // With no items the current index stays -1, so selected_number later refuses to deliver a
    // value.
    if (values.size() != labels.size())
    {
        internal_error(check, __LINE__);
        return;
    }
    // The value is stored as an int so that selected_number can read it back as a number or as a
    // bool. The translation context is spelled out because this is a free function without the
    // dialog's own tr().
    for (std::size_t i = 0; i < values.size(); ++i)
        combo->addItem(QCoreApplication::translate("ZYD_DLG_OUTPUT_FILE_PROPERTIES", labels[i]), static_cast<int>(values[i]));
}

// The position of a stored value in its list; -1 (no selection) for a value outside it.
int position_of(const std::vector<PGM_COMMON_XML_ENUM>& values, PGM_COMMON_XML_ENUM value)
{
    // The position doubles as the combo index because fill_combo adds the items in list order. For
    // example, PGM_COMMON_XML_ENUM_2_5V is the third voltage, so it gives 2.
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

// The selected item's data of a combo as a number; false after a reported internal error.
bool selected_number(const QComboBox* combo, const std::string& name, bool as_bool, int& number)
{
    // Checked first because a combo without a selection also has no valid data, and this way the
    // report names the real cause. On each failure the number is left untouched, and the name only
    // serves to build the message.
    if (combo->currentIndex() == -1)
    {
        internal_error(name + "_index != -1", __LINE__);
        return false;
    }
    const QVariant data = combo->currentData();
    if (!data.isValid())
    {
        internal_error(name + "_data.isValid()", __LINE__);
        return false;
    }
    if (as_bool ? !data.canConvert<bool>() : !data.canConvert<int>())
    {
        internal_error(name + (as_bool ? "_data.canConvert<bool>()" : "_data.canConvert<int>()"), __LINE__);
        return false;
    }
    // A bool is reduced to exactly 1 or 0, so both kinds of value fit the same output argument and
    // the bit swap callers can test it against 0.
    number = as_bool ? (data.toBool() ? 1 : 0) : data.toInt();
    return true;
}

// An address field shows the stored address as the engine reads it, in "0x%08X".
void show_address(QLineEdit* field, const std::string& stored)
{
    field->setText(zyd_layout::hex_field_text(stored));
}

// Its digits are hexadecimal, stored as "0x%08X"; a field still showing the stored address
// keeps the stored text.
std::string address_param(const QLineEdit* field, const std::string& stored)
{
    return zyd_layout::hex_field_value(field->text(), stored);
}
} // namespace

// The order of the steps matters: rows are added, then filtered, then the button box is created,
// and only then are the values filled in. The three file types describe where the file sits in the
// output tree, which get_file_options_element uses to find its options.
ZYD_DLG_OUTPUT_FILE_PROPERTIES::ZYD_DLG_OUTPUT_FILE_PROPERTIES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> model,
                                                               std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                                                               ZYD_FILE_TYPE file_type, ZYD_FILE_TYPE parent_file_type,
                                                               ZYD_FILE_TYPE grandparent_file_type, QWidget* parent,
                                                               Qt::WindowFlags flags)
    : BFCQ_DIALOG(parent, flags), m_zyd(std::move(model)), m_cache(std::move(cache)),
      m_grandparent_file_type(grandparent_file_type), m_parent_file_type(parent_file_type), m_file_type(file_type)
{
    // substr(1) drops the leading character, so ".svf" becomes the title "SVF Properties". An
    // empty extension has to be kept away from it, because substr(1) on an empty string throws
    // std::out_of_range.
    const std::string extension = fio_get_extension_string(ZYD_DB::get_fio_ext_enum(m_file_type));
    setWindowTitle(QString::fromStdString(extension.empty() ? extension : extension.substr(1)).toUpper() +
                   tr(" Properties"));
    setWindowIcon(bfcq_get_icon(BFCQ_ICON_PROPERTIES));
    setSizeGripEnabled(false);
    // Created without a parent, as is the button box; setLayout later makes the dialog the parent
    // of both, and it then deletes them.
    m_properties = new ZYD_PROPERTY_BROWSER;
    m_properties->setObjectName("m_properties");
    add_rows();
    filter_properties();
    m_button_box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_button_box->setObjectName("m_button_box");
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_properties);
    layout->addWidget(m_button_box);
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it and it adapts
    // when rows are hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);

    // Has to follow the creation of m_button_box, because the SVF and HEX init methods update its
    // OK button while they fill their fields. Types outside this list get no initial values, and
    // get_params reports an error for them.
    switch (m_file_type)
    {
    case ZYD_SVF_FILE_TYPE:
        init_svf();
        break;
    case ZYD_HEX_FILE_TYPE:
        init_hex();
        break;
    case ZYD_RPD_FILE_TYPE:
    case ZYD_PERIPH_RPD_FILE_TYPE:
        init_rpd();
        break;
    case ZYD_SEC_RPD_FILE_TYPE:
        init_sec_rpd();
        break;
    default:
        break;
    }
    zyd_gui::safe_connect(m_button_box, SIGNAL(accepted()), this, SLOT(accept()), SOURCE_UNIT, __LINE__);
    zyd_gui::safe_connect(m_button_box, SIGNAL(rejected()), this, SLOT(reject()), SOURCE_UNIT, __LINE__);
}

// Creates all rows whatever the file type is, and leaves it to filter_properties to hide the ones
// that do not apply. A hidden row still has its widget.
void ZYD_DLG_OUTPUT_FILE_PROPERTIES::add_rows()
{
    for (const ROW& row : ROWS)
    {
        ZYD_PROPERTY_BROWSER::PROPERTY property;
        property.id = row.id;
        property.type = row.kind;
        auto* label = new QLabel(tr(row.label));
        label->setToolTip(QString::fromStdString(ZYD_DB::get_description(row.id)));
        property.label = label;
        if (row.editor == COMBO_EDITOR)
            property.widget = new QComboBox;
        else if (row.editor == HEX_EDITOR)
            property.widget = new BFCQ_HEX_EDIT(HEX_DIGITS);
        else
            property.widget = new QLineEdit;
        property.widget->setObjectName(row.object_name);
        // A refused property has not been taken over by the browser, and its label and widget have
        // no parent yet, so they must be deleted here or they would leak.
        if (!m_properties->add_property(property))
        {
            internal_error("success", __LINE__);
            delete property.label;
            delete property.widget;
        }
    }
}

// Decides by file type first and by device family second. A non-empty list of supported families
// settles the matter alone; the excluded families count only when that list is empty. So a
// parameter that supports only family A is hidden for family B even if B is not excluded.
bool ZYD_DLG_OUTPUT_FILE_PROPERTIES::is_shown(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const
{
    if (!ZYD_DB::supports_supported_output_file_type(param, m_file_type) || !ZYD_DB::get_enabled(param))
        return false;
    // Without a cache the device family is unknown, so the family rules are skipped and the row
    // stays visible.
    if (m_cache == nullptr)
        return true;
    const DEV_FAMILY_ENUM family = m_cache->m_family;
    if (!ZYD_DB::get_supported_family(param).empty())
        return ZYD_DB::supports_supported_family(param, family);
    return !ZYD_DB::supports_excluded_family(param, family);
}

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::filter_properties()
{
    for (std::uint32_t id : m_properties->get_ids(true))
        if (!is_shown(static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(id)))
            m_properties->hide_property(id);
}

std::vector<std::uint32_t> ZYD_DLG_OUTPUT_FILE_PROPERTIES::get_all_properties() const
{
    return m_properties->get_ids(true);
}

// The cast is unchecked, so param must belong to a row whose editor is COMBO_EDITOR. Any other row
// would give a pointer of the wrong type.
QComboBox* ZYD_DLG_OUTPUT_FILE_PROPERTIES::combo(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const
{
    return static_cast<QComboBox*>(m_properties->get_widget(param));
}

// Serves both LINE_EDITOR and HEX_EDITOR rows, reaching the hex editor through its QLineEdit base.
// As in combo(), the cast is unchecked.
QLineEdit* ZYD_DLG_OUTPUT_FILE_PROPERTIES::line_edit(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param) const
{
    return static_cast<QLineEdit*>(m_properties->get_widget(param));
}

// ---- the options element ----

PGM_COMMON_XML_ZYD_FILE_OPTIONS* ZYD_DLG_OUTPUT_FILE_PROPERTIES::get_file_options_element() const
{
    // Returns the first output file of the given type. A CVP or HPS flag also skips elements
    // without the matching attribute, because several output files can share one type;
    // ZYD_INVALID_FILE_TYPE as the flag sets no such condition.
    const auto output_file_of = [this](ZYD_FILE_TYPE type, int flag) -> PGM_COMMON_XML_ZYD_OUTPUT_FILE* {
        const PGM_COMMON_XML_ENUM word = ZYD_DB::get_xml_enum(type);
        for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(m_zyd.get()))
        {
            if (output_file->attribute.type != word)
                continue;
            if ((flag == ZYD_CVP_CORE_RBF_FILE_TYPE && !output_file->attribute.cvp) ||
                (flag == ZYD_HPS_CORE_RBF_FILE_TYPE && !output_file->attribute.hps))
                continue;
            return output_file;
        }
        return nullptr;
    };
    // Accepts null so that the result of output_file_of can be passed in directly, whether or not
    // a file was found.
    const auto secondary_options_of = [this](PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file) -> PGM_COMMON_XML_ZYD_FILE_OPTIONS* {
        if (output_file == nullptr)
            return nullptr;
        const PGM_COMMON_XML_ENUM word = ZYD_DB::get_xml_enum(m_file_type);
        for (PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
            if (secondary->attribute.type == word)
                return ZYD_FILE_ASSISTANT::get_file_options_element(secondary);
        return nullptr;
    };

    // Must be tested before the parent type: here the parent type alone does not say which output
    // file is meant, and the grandparent type supplies the cvp or hps condition.
    if (m_grandparent_file_type == ZYD_CVP_CORE_RBF_FILE_TYPE || m_grandparent_file_type == ZYD_HPS_CORE_RBF_FILE_TYPE)
        return secondary_options_of(output_file_of(m_parent_file_type, m_grandparent_file_type));
    if (m_parent_file_type == ZYD_INVALID_FILE_TYPE || ZYD_DB::get_virtual_type(m_parent_file_type))
    {
        if (m_file_type == ZYD_INVALID_FILE_TYPE)
            return nullptr;
        PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file = output_file_of(m_file_type, ZYD_INVALID_FILE_TYPE);
        return output_file == nullptr ? nullptr : ZYD_FILE_ASSISTANT::get_file_options_element(output_file);
    }
    return secondary_options_of(output_file_of(m_parent_file_type, ZYD_INVALID_FILE_TYPE));
}

// ---- initial values ----

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::init_svf()
{
    zyd_gui::safe_connect(line_edit(FREQUENCY), SIGNAL(textChanged(const QString&)), this, SLOT(update_svf_ok_button()),
                          SOURCE_UNIT, __LINE__);
    fill_combo(combo(OPERATION), OPERATIONS, OPERATION_LABELS, "OPERATIONS.size() == OPERATION_LABELS.size()");
    fill_combo(combo(VOLTAGE), VOLTAGES, VOLTAGE_LABELS, "VOLTAGES.size() == VOLTAGE_LABELS.size()");
    const PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = get_file_options_element();
    if (options == nullptr)
    {
        internal_error("file_options != nullptr", __LINE__);
        return;
    }
    // Qt selects the first item by itself when an empty combo is filled. Setting -1 for an
    // unlisted value clears that selection, so the user does not confirm "Program" without having
    // chosen it.
    combo(OPERATION)->setCurrentIndex(position_of(OPERATIONS, options->attribute.operation));
    line_edit(FREQUENCY)->setText(QString::fromStdString(options->attribute.frequency));
    combo(VOLTAGE)->setCurrentIndex(position_of(VOLTAGES, options->attribute.voltage));
    // A value stored outside its list leaves its combo empty; OK waits for a choice.
    for (PARAM_ENUM param : {OPERATION, VOLTAGE})
        zyd_gui::safe_connect(combo(param), SIGNAL(currentIndexChanged(int)), this, SLOT(update_svf_ok_button()),
                              SOURCE_UNIT, __LINE__);
    // Needed even though the slots are connected: the combos were set before their connection, and
    // an empty stored frequency changes no text and so sends no signal.
    update_svf_ok_button();
}

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::init_hex()
{
    zyd_gui::safe_connect(line_edit(START), SIGNAL(textChanged(const QString&)), this, SLOT(update_hex_ok_button()),
                          SOURCE_UNIT, __LINE__);
    fill_combo(combo(DIRECTION), DIRECTIONS, DIRECTION_LABELS, "DIRECTIONS.size() == DIRECTION_LABELS.size()");
    const PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = get_file_options_element();
    if (options == nullptr)
    {
        internal_error("file_options != nullptr", __LINE__);
        return;
    }
    // This runs the OK check while the direction combo still shows its automatic first item. The
    // final call below repeats the check once the stored direction has been applied.
    show_address(line_edit(START), options->attribute.s_addr);
    combo(DIRECTION)->setCurrentIndex(position_of(DIRECTIONS, options->attribute.direction));
    zyd_gui::safe_connect(combo(DIRECTION), SIGNAL(currentIndexChanged(int)), this, SLOT(update_hex_ok_button()),
                          SOURCE_UNIT, __LINE__);
    update_hex_ok_button();
}

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::init_rpd()
{
    fill_combo(combo(BITSWAP), std::vector<int>{0, 1}, BITSWAP_LABELS, "BITSWAP_LABELS.size() == 2");
    const PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = get_file_options_element();
    if (options == nullptr)
    {
        internal_error("file_options != nullptr", __LINE__);
        return;
    }
    // These file types use the PUF start address instead, and make_rpd_params does not return
    // START, so a visible field would have no effect.
    m_properties->hide_property(START);
    show_address(line_edit(PUF_START), options->attribute.puf_s_addr);
    combo(BITSWAP)->setCurrentIndex(options->attribute.bitswap ? 1 : 0);
}

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::init_sec_rpd()
{
    fill_combo(combo(SECONDARY_BITSWAP), std::vector<int>{0, 1}, BITSWAP_LABELS, "BITSWAP_LABELS.size() == 2");
    const PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = get_file_options_element();
    if (options == nullptr)
    {
        internal_error("file_options != nullptr", __LINE__);
        return;
    }
    // Reads the same bitswap attribute as init_rpd, but from the options element of the secondary
    // file, and shows it in the row kept for secondary files.
    combo(SECONDARY_BITSWAP)->setCurrentIndex(options->attribute.bitswap ? 1 : 0);
}

// ---- OK ----

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::update_ok_button(const QLineEdit* required,
                                                      std::initializer_list<const QComboBox*> combos)
{
    QPushButton* ok_button = m_button_box->button(QDialogButtonBox::Ok);
    if (ok_button == nullptr)
    {
        internal_error("ok_button != nullptr", __LINE__);
        return;
    }
    bool ok = !required->text().isEmpty();
    for (const QComboBox* selection : combos)
        ok = ok && selection->currentIndex() != -1;
    ok_button->setEnabled(ok);
}

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::update_svf_ok_button()
{
    update_ok_button(line_edit(FREQUENCY), {combo(OPERATION), combo(VOLTAGE)});
}

void ZYD_DLG_OUTPUT_FILE_PROPERTIES::update_hex_ok_button()
{
    update_ok_button(line_edit(START), {combo(DIRECTION)});
}

// ---- the parameter list ----

ZYD_FILE_ASSISTANT::PARAMS ZYD_DLG_OUTPUT_FILE_PROPERTIES::get_params() const
{
    switch (m_file_type)
    {
    case ZYD_SVF_FILE_TYPE:
        return make_svf_params();
    case ZYD_HEX_FILE_TYPE:
        return make_hex_params();
    case ZYD_RPD_FILE_TYPE:
    case ZYD_PERIPH_RPD_FILE_TYPE:
        return make_rpd_params();
    case ZYD_SEC_RPD_FILE_TYPE:
        return make_sec_rpd_params();
    default:
        internal_error("Invalid file type.", __LINE__);
        return {};
    }
}

ZYD_FILE_ASSISTANT::PARAMS ZYD_DLG_OUTPUT_FILE_PROPERTIES::make_svf_params() const
{
    int operation = 0, voltage = 0;
    // The first combo that fails ends the evaluation, so one problem gives one report and no
    // partial list is returned.
    if (!selected_number(combo(OPERATION), "operation", false, operation) ||
        !selected_number(combo(VOLTAGE), "voltage", false, voltage))
        return {};
    return {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number_text(ZYD_DB::get_xml_enum(m_file_type))},
            {OPERATION, number_text(static_cast<PGM_COMMON_XML_ENUM>(operation))},
            {FREQUENCY, line_edit(FREQUENCY)->text().toStdString()},
            {VOLTAGE, number_text(static_cast<PGM_COMMON_XML_ENUM>(voltage))}};
}

ZYD_FILE_ASSISTANT::PARAMS ZYD_DLG_OUTPUT_FILE_PROPERTIES::make_hex_params() const
{
    int direction = 0;
    if (!selected_number(combo(DIRECTION), "direction", false, direction))
        return {};
    // Looked up again to get the stored address text, against which address_param compares the
    // field. If the element is missing, an empty string takes its place.
    const PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = get_file_options_element();
    return {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number_text(ZYD_DB::get_xml_enum(m_file_type))},
            {START, address_param(line_edit(START), options != nullptr ? options->attribute.s_addr : std::string())},
            {DIRECTION, number_text(static_cast<PGM_COMMON_XML_ENUM>(direction))}};
}

ZYD_FILE_ASSISTANT::PARAMS ZYD_DLG_OUTPUT_FILE_PROPERTIES::make_rpd_params() const
{
    int bitswap = 0;
    // Read as a bool, so the int 0 or 1 stored by fill_combo arrives here as 0 or 1 and is turned
    // into the bool text below.
    if (!selected_number(combo(BITSWAP), "bitswap", true, bitswap))
        return {};
    const PGM_COMMON_XML_ZYD_FILE_OPTIONS* options = get_file_options_element();
    return {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number_text(ZYD_DB::get_xml_enum(m_file_type))},
            {PUF_START, address_param(line_edit(PUF_START), options != nullptr ? options->attribute.puf_s_addr : std::string())},
            {BITSWAP, ZYD_FILE_ASSISTANT::convert_bool_to_string(bitswap != 0)}};
}

ZYD_FILE_ASSISTANT::PARAMS ZYD_DLG_OUTPUT_FILE_PROPERTIES::make_sec_rpd_params() const
{
    int bitswap = 0;
    if (!selected_number(combo(SECONDARY_BITSWAP), "bitswap", true, bitswap))
        return {};
    // A secondary file is addressed by two types: the parent's type names the output file, and the
    // second entry names the file below it. Putting m_file_type in the first entry would name the
    // secondary file as an output file.
    return {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number_text(ZYD_DB::get_xml_enum(m_parent_file_type))},
            {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, number_text(ZYD_DB::get_xml_enum(ZYD_SEC_RPD_FILE_TYPE))},
            {SECONDARY_BITSWAP, ZYD_FILE_ASSISTANT::convert_bool_to_string(bitswap != 0)}};
}
