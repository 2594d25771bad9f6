// Private to the GUI library's units: how they report broken invariants and make connections.
#pragma once

#include <QLabel>
#include <QObject>
#include <QVBoxLayout>

#include "bfcq_safe_connect.h"
#include "msg_export.h"

namespace zyd_gui
{
constexpr const char* MODULE_TAG = "ZYD";

inline void internal_error(const char* condition, const char* unit, int line)
{
    MSG_INTERNAL_ERROR::report(condition, MODULE_TAG, unit, line);
}

// An old-style connection of automatic type; a failure is reported at the unit's line.
inline bool safe_connect(const QObject* sender, const char* signal, const QObject* receiver, const char* slot,
                         const char* unit, int line)
{
    return bfcq_safe_connect(sender, signal, receiver, slot, Qt::AutoConnection, unit, line);
}

// The one line a tab shows until it is built.
inline void show_not_built_yet(QWidget* tab, const QString& text)
{
    auto* layout = new QVBoxLayout(tab);
    auto* label = new QLabel(text, tab);
    label->setObjectName("m_not_built_label");
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
} // namespace zyd_gui
