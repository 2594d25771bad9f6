// The help library that shows context help: opens the user guide's address at the topic (the
// topic text as the address's fragment) in the desktop's viewer, or names it in a box where the
// desktop has none for it.
#include <QString>
#include <QUrl>

#include <type_traits>

#include "bfcq_widgets.h"
#include "thr_drl_entry_points.h"
#include "vui_settings.h"

extern "C" __attribute__((visibility("default"))) bool dcvq_dyn_show_context_impl(const std::string& topic)
{
    QUrl url(QString::fromStdString(vui_get_user_guide_url()));
    url.setFragment(QString::fromStdString(topic));
    return bfcq_open_address(url);
}

static_assert(std::is_same_v<decltype(&dcvq_dyn_show_context_impl), DCVQ_SHOW_CONTEXT_FN>,
              "the entry point has the type its callers use");
