// Project assignments of the GUI application framework stand-in: the open project's settings
// as the framework's project manager hands them out. There is no project management here: a
// project is open while the UI manager has a project directory, and its one assignment, the
// device family, comes from VUI_PROJECT_FAMILY or set_device_family.
#ifndef ACF_MANAGER_H
#define ACF_MANAGER_H

#include <string>

#include "vui_app.h"

// The assignment kinds acf_get_value reads.
enum ACF_TYPE : int
{
    ACF_TYPE_DEVICE_FAMILY = 392, // the project's device family, as its user name
};

class VUI_API ACF_MANAGER
{
public:
    // The manager of the open project; null while no project is open.
    static ACF_MANAGER* get_acf_manager();

    bool is_project_open() const;
    // The read lock that readers of the assignments hold; one holder at a time. read_lock
    // takes it when it is free (wait is accepted and changes nothing: no other thread
    // takes it here) and tells whether this call took it.
    bool is_read_locked() const { return m_read_locked; }
    bool read_lock(bool wait);
    void read_unlock() { m_read_locked = false; }

    // The project's device family text; at start VUI_PROJECT_FAMILY, or empty.
    const std::string& get_device_family() const { return m_device_family; }
    void set_device_family(const std::string& family) { m_device_family = family; }

private:
    ACF_MANAGER();

    bool m_read_locked = false;
    std::string m_device_family;
};

// The project's revisions. Declared for the framework's callers; nothing here uses it.
class ACF_REVISION_MANAGER;

// The value of an assignment of the manager's project as text; empty for an assignment kind it
// does not hold, and without a manager. The section text names the entity the assignment
// belongs to; the project-wide ones take the empty text.
VUI_API std::string acf_get_value(ACF_TYPE type, ACF_MANAGER* manager, const std::string& section);

#endif
