// The help library that opens web pages: hands the address to the desktop's viewer, or names it
// in a box where the desktop has none for it.
#include <QString>
#include <QUrl>

#include <type_traits>

#include "bfcq_widgets.h"
#include "thr_drl_entry_points.h"

extern "C" __attribute__((visibility("default"))) bool wbnq_dyn_locate_to_web_page_based_on_url(const std::string& url)
{
    return bfcq_open_address(QUrl(QString::fromStdString(url)));
}

static_assert(std::is_same_v<decltype(&wbnq_dyn_locate_to_web_page_based_on_url), WBNQ_LOCATE_TO_WEB_PAGE_FN>,
              "the entry point has the type its callers use");
