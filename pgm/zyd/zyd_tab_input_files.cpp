#include "zyd_tab_input_files.h"

#include "mem_export.h"
#include "zyd_gui_internal.h"

namespace
{
const MEM_INITIALIZER zyd_tab_input_files_mem_initializer("ZYD");
} // namespace

ZYD_TAB_INPUT_FILES::ZYD_TAB_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd,
                                 std::shared_ptr<ZYD_FRAME_WND_CACHE> cache, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_zyd(std::move(zyd)), m_cache(std::move(cache))
{
    zyd_gui::show_not_built_yet(this, tr("The Input Files tab is not built yet."));
}
