/*
 * Shows posted messages as lines in a dockable list. The message library calls relay_post on the
 * posting thread; it emits through one shared relay object, and Qt delivers the signal to each
 * connected pane on that pane's own thread. A pane connects only to the relay that exists when it
 * is built, so start_listening has to run before the panes are created.
 */
#include "vui_messages_pane.h"

#include <QApplication>
#include <QListWidget>
#include <QStyle>

#include <atomic>

#include "msg_export.h"

namespace
{
// Carries posts from the posting thread to the panes. Emitting is safe from any thread, and
// Qt drops queued calls to panes that are gone.
class POST_RELAY : public QObject
{
    Q_OBJECT

signals:
    // The arguments are types that Qt can already copy into a queued call, so nothing needs
    // registering.
    void posted(int event, unsigned int id, const QString& text);
};

// Null while nobody listens; relay_post then drops the post.
std::atomic<POST_RELAY*> relay{nullptr};

void relay_post(MSG_POST_EVENT event, std::uint32_t id, const std::string& text)
{
    if (POST_RELAY* to = relay.load())
        emit to->posted(event, id, QString::fromStdString(text));
}

QString line_of(int event, unsigned int id, const QString& text)
{
    switch (event)
    {
    case MSG_POST_EVENT_ERROR:
        return QString("Error (%1): %2").arg(id).arg(text);
    case MSG_POST_EVENT_WARNING:
        return QString("Warning (%1): %2").arg(id).arg(text);
    case MSG_POST_EVENT_INFO:
        return QString("Info (%1): %2").arg(id).arg(text);
    default:
        return text; // an internal error's line names itself
    }
}

QStyle::StandardPixmap icon_of(int event)
{
    switch (event)
    {
    case MSG_POST_EVENT_WARNING:
        return QStyle::SP_MessageBoxWarning;
    case MSG_POST_EVENT_INFO:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_MessageBoxCritical;
    }
}
} // namespace

VUI_MESSAGES_PANE::VUI_MESSAGES_PANE(QWidget* parent) : QDockWidget(tr("Messages"), parent), m_list(new QListWidget(this))
{
    setObjectName("vui_messages_pane");
    m_list->setObjectName("vui_messages_list");
    m_list->setUniformItemSizes(true);
    setWidget(m_list);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    // Without a relay the pane still works, but shows only what is passed to add_message directly.
    if (POST_RELAY* from = relay.load())
        connect(from, &POST_RELAY::posted, this, &VUI_MESSAGES_PANE::add_message);
}

QStringList VUI_MESSAGES_PANE::lines() const
{
    QStringList shown;
    for (int row = 0; row < m_list->count(); ++row)
        shown.append(m_list->item(row)->text());
    return shown;
}

void VUI_MESSAGES_PANE::add_message(int event, unsigned int id, const QString& text)
{
    // Room is made before adding: at 1000 lines row 0 goes and the new line makes 1000 again.
    // takeItem hands over ownership, hence the delete.
    if (m_list->count() >= LIMIT)
        delete m_list->takeItem(0);
    m_list->addItem(new QListWidgetItem(style()->standardIcon(icon_of(event)), line_of(event, id, text)));
    m_list->scrollToBottom();
    // A failure must not go unseen because the pane was closed.
    if (event == MSG_POST_EVENT_ERROR || event == MSG_POST_EVENT_INTERNAL_ERROR)
        show();
}

void VUI_MESSAGES_PANE::start_listening()
{
    // A repeated start keeps the existing relay and with it the panes' connections.
    if (relay.load() == nullptr)
        relay = new POST_RELAY;
    msg_set_post_listener(&relay_post);
}

void VUI_MESSAGES_PANE::stop_listening()
{
    // The listener is removed before the relay is deleted, so that later posts are not sent to it.
    msg_set_post_listener(nullptr);
    delete relay.exchange(nullptr);
}

#include "vui_messages_pane.moc"
