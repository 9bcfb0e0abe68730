// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

class QAbstractButton;
class QWidget;

namespace platform {

class Label;

// Says the keys a control answers to in its accessible description, after its tool tip (the
// tool tip itself keeps its text): "Click to know about. Key: F1".
void describeKeys(QWidget* control, const QList<QKeySequence>& keys);

// Says a key of a window and what it does in the window's accessible description, which screen
// readers say when the window gets the focus: the keys of controls that never take the focus
// are heard there. "Keys: F1 information, Esc hide".
void describeWindowKey(QWidget* window, const QKeySequence& key, const QString& does);

// A key of the label's window that does what a click on the label does, while the label is
// shown and enabled, and so can be clicked; the label's description says the key, the window's
// says it with what it does.
void clickOnKey(Label* label, const QKeySequence& key, const QString& does);

// Radio buttons as one group, as desktops have them: the group is one stop of the Tab key, on the
// selected button, and the arrow keys move the selection within the group, from the last button
// round to the first. Each button's description says the keys.
void makeRadioGroup(const std::vector<QAbstractButton*>& buttons);

} // namespace platform
