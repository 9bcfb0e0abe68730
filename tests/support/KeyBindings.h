// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys bound in a window, found from the bindings themselves, and whether the control each
// acts on says it in its accessible description ("Key: F1", "Keys: Esc, Return").

#include "platform/Widgets.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

struct KeyBinding {
    QKeySequence key;
    QWidget* control = nullptr; // what the key acts on; nullptr when it clicks no control
    QString source;             // how it is bound, for the message
};

// The keys a control's description says.
inline QStringList describedKeys(const QWidget* control)
{
    const QString description = control->accessibleDescription();
    for (const QString& lead : {QStringLiteral("Keys: "), QStringLiteral("Key: ")}) {
        const qsizetype at = description.lastIndexOf(lead);
        if (at >= 0)
            return description.mid(at + lead.size()).split(QStringLiteral(", "));
    }
    return {};
}

// The label a window shortcut clicks, found by activating it with every label of the window
// shown and enabled, as a key acts on a label only then. Its click handler runs: call this on a
// window of fake platform parts, made for the purpose.
inline platform::Label* labelClickedBy(QWidget* window, QShortcut* shortcut)
{
    const QList<platform::Label*> labels = window->findChildren<platform::Label*>();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (platform::Label* label : labels) {
        label->setEnabled(true);
        label->setVisible(true);
        spies.push_back(std::make_unique<QSignalSpy>(label, &platform::Label::clicked));
    }
    emit shortcut->activated();
    for (std::size_t i = 0; i < spies.size(); ++i)
        if (!spies[i]->isEmpty())
            return labels[qsizetype(i)];
    return nullptr;
}

// Every key the window binds: its shortcuts, with the label each clicks, and the buttons' own
// shortcuts (a mnemonic of a caption included).
inline std::vector<KeyBinding> keyBindings(QWidget* window)
{
    std::vector<KeyBinding> bindings;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->shortcut().isEmpty())
            bindings.push_back({button->shortcut(), button, QStringLiteral("shortcut of ") + button->objectName()});
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
        bindings.push_back({shortcut->key(), labelClickedBy(window, shortcut), QStringLiteral("window shortcut")});
    return bindings;
}

// Each key bound in the window is said by the control it acts on; a shortcut that clicks no
// control, by some control of the window.
inline void verifyEveryBoundKeyDescribed(QWidget* window)
{
    const std::vector<KeyBinding> bindings = keyBindings(window);
    QVERIFY2(!bindings.empty(), "no key bound in the window");
    QStringList saidInWindow;
    for (const QWidget* control : window->findChildren<QWidget*>())
        saidInWindow += describedKeys(control);
    saidInWindow.removeDuplicates();
    for (const KeyBinding& binding : bindings) {
        const QString key = binding.key.toString(QKeySequence::NativeText);
        const QStringList said = binding.control ? describedKeys(binding.control) : saidInWindow;
        const QString where = binding.control ? binding.control->objectName() + QStringLiteral(", which says")
                                              : QStringLiteral("any control: it clicks none; they say");
        QVERIFY2(said.contains(key), qPrintable(QStringLiteral("%1 (%2) not described by %3: %4")
                                                    .arg(key, binding.source, where, said.join(QStringLiteral(", ")))));
    }
}
