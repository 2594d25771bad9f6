/*
 * Keeps one process-wide settings object, built on the first request and handed out only while a
 * project directory is set, so its device family and lock state carry over when the project
 * changes.
 */
#include "acf_manager.h"

#include <cstdlib>

namespace
{
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}
} // namespace

ACF_MANAGER::ACF_MANAGER() : m_device_family(environment("VUI_PROJECT_FAMILY")) {}

ACF_MANAGER* ACF_MANAGER::get_acf_manager()
{
    static ACF_MANAGER manager;
    return manager.is_project_open() ? &manager : nullptr;
}

bool ACF_MANAGER::is_project_open() const
{
    auto* app = dynamic_cast<VUI_APP*>(bfcq_get_app());
    return app != nullptr && !app->get_ui_mgr()->get_project_directory().empty();
}

bool ACF_MANAGER::read_lock(bool /*wait*/)
{
    // Not counted: a second call fails even for the holder, so only a caller that got true should
    // unlock.
    if (m_read_locked)
        return false;
    m_read_locked = true;
    return true;
}

std::string acf_get_value(ACF_TYPE type, ACF_MANAGER* manager, const std::string& /*section*/)
{
    if (manager == nullptr || type != ACF_TYPE_DEVICE_FAMILY)
        return std::string();
    return manager->get_device_family();
}
