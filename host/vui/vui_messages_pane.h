// The messages pane: shows what the system posts (errors, warnings, infos and internal errors),
// newest last. Posts of any thread reach every pane on the GUI thread, in posting order: directly
// when posted there, queued otherwise.
#ifndef VUI_MESSAGES_PANE_H
#define VUI_MESSAGES_PANE_H

#include <QDockWidget>

#include "vui_app.h"

class QListWidget;

class VUI_API VUI_MESSAGES_PANE : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int LIMIT = 1000; // older lines are dropped

    explicit VUI_MESSAGES_PANE(QWidget* parent = nullptr);

    // The lines shown, oldest first ("Error (19495): text").
    QStringList lines() const;

    // Called by the application object: connects the message library to the panes, and
    // disconnects it again.
    static void start_listening();
    static void stop_listening();

public slots:
    void add_message(int event, unsigned int id, const QString& text);

private:
    QListWidget* m_list;
};

#endif
