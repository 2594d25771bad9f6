// The device database's family manager. The stand-in's family tables are compiled in, so a
// manager loads nothing; the device list may be asked for once one has been built, as callers
// do. Constructions are counted for tests.
#ifndef DEV_FAMILY_MANAGER_H
#define DEV_FAMILY_MANAGER_H

class DEV_FAMILY_MANAGER
{
public:
    DEV_FAMILY_MANAGER();
    DEV_FAMILY_MANAGER(const DEV_FAMILY_MANAGER&) = delete;
    DEV_FAMILY_MANAGER& operator=(const DEV_FAMILY_MANAGER&) = delete;

    // How many managers were built in this process.
    static unsigned get_construction_count();
};

#endif
