// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The object names of a window's controls: the names of the members that hold them, one each.

#include "platform/Widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QtTest>

// Every control below window (labels, images, frames, buttons, boxes, pickers) has a name of its
// own; Qt's own parts inside a control are no controls.
inline void verifyEveryControlNamedOnce(QWidget* window)
{
    QSet<QString> names;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<platform::Label*>(child) || qobject_cast<platform::Frame*>(child)
                             || qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child)
                             || qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QComboBox*>(child);
        if (!control)
            continue;
        QVERIFY2(!child->objectName().isEmpty(), child->metaObject()->className());
        QVERIFY2(!names.contains(child->objectName()), qPrintable(child->objectName()));
        names.insert(child->objectName());
    }
}
