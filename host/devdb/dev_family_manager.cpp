/*
 * Raises a process-wide atomic count for each manager built; destruction does not lower it.
 */
#include "dev_family_manager.h"

#include <atomic>

namespace
{
std::atomic<unsigned> constructions{0};
} // namespace

DEV_FAMILY_MANAGER::DEV_FAMILY_MANAGER()
{
    ++constructions;
}

unsigned DEV_FAMILY_MANAGER::get_construction_count()
{
    return constructions.load();
}
