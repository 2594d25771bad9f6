// The main window's family and mode selectors: filling them, taking a selection into the cache
// and the setup model, and enabling the Input Files and Configuration Device tabs.
#include "zyd_frame_wnd.h"

#include <QComboBox>
#include <QTabWidget>

#include <set>
#include <string>

#include "acf_manager.h"
#include "dstr_user_string.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_device.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"
#include "zyd_tab_config_device.h"
#include "zyd_tab_input_files.h"
#include "zyd_util.h"

namespace
{
// Carries the family and mode selections into the cache and the setup model, and derives from both
// which tabs are usable. A family goes through take_family_into_cache, which updates the masks and
// may refill the mode selector. A mode change runs set_mode first, which may replace the model,
// and then emit_mode_changed_signal, which updates the cached mode and tells the listeners. That
// order matters because is_config_mode_changed compares the selection with the mode still in the
// cache.
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_frame_wnd_mode";

void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

// Both ends are included, so this relies on the KWST schemes standing next to each other in the
// enum.
bool is_kwst_mode(int mode)
{
    return mode >= static_cast<int>(PGMIO_CONFIG_SCHEME_KWST_X8) && mode <= static_cast<int>(PGMIO_CONFIG_SCHEME_KWST_X32);
}

// Whether a device's family is offered in the family selector.
bool is_listed(const PGM_DEVICE* device)
{
    // One passing device is enough to list its family, since populate_family_combo collects the
    // names in a set.
    if (device == nullptr || device->is_dev_not_listed() || device->is_dev_no_pof() || device->get_name().empty())
        return false;
    const DEV_FAMILY_ENUM family = device->get_family();
    return !ZYD_DB_UTIL::is_configuration_family(family) && ZYD_DB_UTIL::is_supported_family(family) &&
           family != DEV_FAMILY_ZENTHV;
}

bool bit_set(std::uint32_t mask, unsigned int bit)
{
    // The remainder keeps the shift below 32, as a wider shift of a 32-bit value is undefined. Bit
    // 35, for example, tests position 3.
    return ((mask >> (bit % 32)) & 1u) != 0;
}
} // namespace

// ---- the family selector ----

void ZYD_FRAME_WND::populate_family_combo()
{
    std::set<std::string> names; // byte order, each name once
    for (const PGM_DEVICE* device : PGM_DEVICE_INDEX::get_device_list())
        if (is_listed(device))
            names.insert(dstr_get_user_string(device->get_family()));
    m_family_combo->clear();
    // The name is turned back into its enum value, which becomes the item data that set_family
    // searches for.
    for (const std::string& name : names)
        m_family_combo->addItem(QString::fromStdString(name), static_cast<int>(dstr_get_dev_family_enum_by_string(name)));
    set_family(DEV_FAMILY_GENERIC);
}

void ZYD_FRAME_WND::set_family(DEV_FAMILY_ENUM family)
{
    // The generic family is shown as QALKREN. A family that is not listed gives index -1 and
    // clears the selection; open_file checks for that and puts the family into the cache directly.
    const DEV_FAMILY_ENUM shown = family == DEV_FAMILY_GENERIC ? DEV_FAMILY_QALKREN : family;
    m_family_combo->setCurrentIndex(m_family_combo->findData(static_cast<int>(shown)));
}

void ZYD_FRAME_WND::set_family(int /*index*/)
{
    // The index is not needed, because the family is read from the selector's current item.
    reset_cache_family_device(true);
}

void ZYD_FRAME_WND::reset_cache_family_device(bool refill_modes)
{
    const QVariant data = m_family_combo->currentData();
    if (!data.isValid() || !data.canConvert<int>())
        return; // no current item
    take_family_into_cache(static_cast<DEV_FAMILY_ENUM>(data.toInt()), refill_modes);
}

void ZYD_FRAME_WND::take_family_into_cache(DEV_FAMILY_ENUM family, bool refill_modes)
{
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return;
    }
    // Taking the cached family again changes nothing and even keeps the device, so open_file
    // clears the device itself beforehand.
    if (family == m_cache->m_family)
        return;
    m_cache->m_family = family;
    m_cache->clear_device();
    if (family == DEV_FAMILY_GENERIC)
    {
        // With all bits set, every enabled mode passes the test in repopulate_mode_combo.
        m_cache->m_config_mode_mask1 = m_cache->m_config_mode_mask2 = 0xFFFFFFFFu;
        m_cache->m_output_type_mask = 0;
    }
    else
    {
        // The locals start from the cached values, so whatever the call leaves alone is written
        // back unchanged.
        unsigned int mask1 = m_cache->m_config_mode_mask1;
        unsigned int mask2 = m_cache->m_config_mode_mask2;
        unsigned long long output_type_mask = m_cache->m_output_type_mask;
        ZYD_UTIL::get_family_pcf_info(family, DEV_DEVICE_INVALID, mask1, mask2, output_type_mask);
        m_cache->m_config_mode_mask1 = mask1;
        m_cache->m_config_mode_mask2 = mask2;
        m_cache->m_output_type_mask = output_type_mask;
    }
    if (refill_modes)
        repopulate_mode_combo();
}

void ZYD_FRAME_WND::update_cache()
{
    if (m_zyd == nullptr)
    {
        internal_error("m_zyd != nullptr", __LINE__);
        return;
    }
    // Once the setup has bitstream inputs, the cached family and device stay as they are. Passing
    // false leaves the mode list and its selection alone.
    if (ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get()).empty())
        reset_cache_family_device(false);
}

void ZYD_FRAME_WND::load_project_device_family()
{
    ACF_MANAGER* manager = ACF_MANAGER::get_acf_manager();
    if (manager == nullptr || !manager->is_project_open())
        return;
    // True only if the lock was taken here, so a read lock that was already held is not released
    // below. The second is_read_locked test covers both cases.
    const bool took_lock = !manager->is_read_locked() && manager->read_lock(true);
    if (manager->is_read_locked())
    {
        const DEV_FAMILY_ENUM family =
            dstr_get_dev_family_enum_by_string(acf_get_value(ACF_TYPE_DEVICE_FAMILY, manager, ""));
        if (ZYD_DB_UTIL::is_supported_family(family))
            set_family(family);
    }
    if (took_lock)
        manager->read_unlock();
}

// ---- the mode selector ----

void ZYD_FRAME_WND::repopulate_mode_combo()
{
    // Clearing moves the current index to -1, and the first item added to the empty selector
    // becomes current. A refill therefore selects the first mode that passes, and set_mode ignores
    // the -1 in between.
    m_mode_combo->clear();
    const std::uint32_t mask1 = m_cache->m_config_mode_mask1;
    const std::uint32_t mask2 = m_cache->m_config_mode_mask2;
    for (PGMIO_CONFIG_SCHEME mode : ZYD_DB_UTIL::get_enabled_config_modes())
        if (bit_set(mask1, mode) || (mask2 != 0 && bit_set(mask2, mode)))
            m_mode_combo->addItem(QString::fromLatin1(PGMIO_CONFIG_SCHEME_STR[mode]), static_cast<int>(mode));
}

bool ZYD_FRAME_WND::is_config_mode_changed(bool changed) const
{
    // Switching between KWST widths, such as X8 to X32, is not a real change, whatever the caller
    // passes in. In all other cases the caller's own answer is returned.
    const int selected = m_mode_combo->currentData().toInt();
    if (is_kwst_mode(selected) && is_kwst_mode(m_cache->m_config_mode))
        return false;
    return changed;
}

bool ZYD_FRAME_WND::mode_of_item(int index, PGMIO_CONFIG_SCHEME& mode) const
{
    const QVariant data = m_mode_combo->itemData(index);
    if (!data.canConvert<int>())
    {
        internal_error("data.canConvert<int>()", __LINE__);
        return false;
    }
    mode = static_cast<PGMIO_CONFIG_SCHEME>(data.toInt());
    return true;
}

void ZYD_FRAME_WND::set_mode(int index)
{
    PGMIO_CONFIG_SCHEME mode = PGMIO_CONFIG_SCHEME_ILLEGAL;
    if (index < 0 || !mode_of_item(index, mode))
        return;
    if (m_cache == nullptr || m_zyd == nullptr || m_tab_widget == nullptr)
    {
        internal_error(m_cache == nullptr ? "m_cache != nullptr"
                                          : (m_zyd == nullptr ? "m_zyd != nullptr" : "m_tab_widget != nullptr"),
                       __LINE__);
        return;
    }
    const ZYD_FILE_ASSISTANT::PARAMS params{
        {ZYD_CMD_PARAM_SETTINGS_MODE, ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(ZYD_DB::get_xml_enum(mode))}};
    // The cache still holds the previous mode here, which the KWST comparison needs.
    const bool real_change = is_config_mode_changed(true);
    // The previous model lives until the tabs have let go of it.
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> previous = m_zyd;
    // A real change starts from an empty model, while a change of KWST width keeps the model with
    // its files and only overwrites the mode setting below.
    if (real_change)
        m_zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    if (!ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_SETTINGS, params))
    {
        internal_error("success", __LINE__);
        return;
    }
    refresh();
    if (real_change)
    {
        // The fresh model has no output files yet, so the later tabs are closed and the user is
        // taken back to the first step.
        m_tab_widget->setTabEnabled(INPUT_FILES_TAB, false);
        m_tab_widget->setTabEnabled(CONFIGURATION_DEVICE_TAB, false);
        m_tab_widget->setCurrentIndex(OUTPUT_FILES_TAB);
        forget_current_document(); // a fresh setup, not the file opened before
    }
}

// Connected after set_mode: the cache still holds the previous mode until here.
void ZYD_FRAME_WND::emit_mode_changed_signal(int index)
{
    PGMIO_CONFIG_SCHEME mode = PGMIO_CONFIG_SCHEME_ILLEGAL;
    if (index < 0 || !mode_of_item(index, mode))
        return;
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return;
    }
    // The comparison must come before the assignment below, or the two modes would always be
    // equal. Going from KWST X8 to X32 still emits the signal, but with real_change false.
    const bool real_change = is_config_mode_changed(m_cache->m_config_mode != mode);
    m_cache->m_config_mode = mode;
    emit mode_changed(mode, real_change);
}

// ---- the tabs ----

void ZYD_FRAME_WND::update_input_files_tab()
{
    if (m_zyd == nullptr || m_tab_widget == nullptr)
    {
        internal_error(m_zyd == nullptr ? "m_zyd != nullptr" : "m_tab_widget != nullptr", __LINE__);
        return;
    }
    const bool named = has_named_output_files();
    m_tab_widget->setTabEnabled(INPUT_FILES_TAB, named);
    // Losing the names closes both tabs, but having them opens only the input tab;
    // update_config_device_tab decides about the other.
    if (!named)
        m_tab_widget->setTabEnabled(CONFIGURATION_DEVICE_TAB, false);
}

bool ZYD_FRAME_WND::has_named_output_files() const
{
    // Needs both a model and a cache; the callers here test the model first.
    return !ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get()).empty() && !m_cache->m_output_base_name.empty();
}

void ZYD_FRAME_WND::update_config_device_tab()
{
    if (m_zyd == nullptr || m_tab_widget == nullptr || m_config_device == nullptr)
    {
        internal_error(m_zyd == nullptr ? "m_zyd != nullptr"
                                        : (m_tab_widget == nullptr ? "m_tab_widget != nullptr" : "m_config_device != nullptr"),
                       __LINE__);
        return;
    }
    // Output files or their base name missing for now: the flash devices wait, as the inputs do.
    if (!has_named_output_files())
    {
        // Only the tab is disabled here. The flash devices already entered are kept, unlike in the
        // reset further down.
        m_tab_widget->setTabEnabled(CONFIGURATION_DEVICE_TAB, false);
        return;
    }
    PGMIO_CONFIG_SCHEME mode = PGMIO_CONFIG_SCHEME_ILLEGAL;
    ZYD_FILE_ASSISTANT::get_config_mode(m_zyd.get(), mode);
    const bool mode_has_families = !ZYD_DB::get_config_device_family(mode).empty();
    // Either kind of input counts, so a single raw file without any bitstream is enough.
    const std::size_t inputs = ZYD_FILE_ASSISTANT::get_bitstream_elements(m_zyd.get()).size() +
                               ZYD_FILE_ASSISTANT::get_raw_file_elements(m_zyd.get()).size();
    const bool types_share_families = !ZYD_DB_UTIL::get_common_config_device_families(
                                           ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get()))
                                           .empty();
    // All three conditions must hold: the mode has flash device families, there is an input, and
    // the chosen output types have a family in common. When one fails, the entered flash devices
    // are dropped as well.
    const bool enabled = mode_has_families && inputs > 0 && types_share_families;
    if (!enabled)
        m_config_device->reset();
    m_tab_widget->setTabEnabled(CONFIGURATION_DEVICE_TAB, enabled);
}

void ZYD_FRAME_WND::reset_config_device_tab(PGMIO_CONFIG_SCHEME /*mode*/, bool mode_really_changed)
{
    // A change of KWST width arrives with false and keeps the flash devices.
    if (!mode_really_changed)
        return;
    if (m_config_device == nullptr || m_tab_widget == nullptr)
    {
        internal_error(m_config_device == nullptr ? "m_config_device != nullptr" : "m_tab_widget != nullptr", __LINE__);
        return;
    }
    m_config_device->reset();
    m_tab_widget->setTabEnabled(CONFIGURATION_DEVICE_TAB, false);
}
