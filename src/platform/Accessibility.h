// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;

namespace platform {

class Label;

// Gives screen readers the designed labels and pictures as they are: a label's name is its
// text exactly as shown (no mnemonic, no markup), a picture's name is the one given to it, or
// none for decoration. A label or picture with a click handler offers the press action, which
// does what a click does; the others offer none. Installed once, by the first label made.
void installLabelAccessibility();

// Screen readers read a top-level window as a window (a frame), not as a bare panel. Screen
// readers keep what they were first told about a control: call it first in the window's
// constructor.
void readAsWindow(QWidget* window);

// The order in which screen readers read a container's controls (a window, a frame or a bare
// panel): as the eye reads them, which the order of the widgets, their stacking, is not.
// Controls left out are not read.
void setReadingOrder(QWidget* container, const std::vector<QWidget*>& controls);

// Leaves decoration out of what screen readers read.
void leaveOutOfReading(QWidget* decoration);

// What screen readers read as the name of a label that stands for a row of them, read when
// they ask.
void readLabelAs(Label* label, std::function<QString()> name);

// Names a drop-down list, which Qt's screen-reader bridge names after its chosen item whatever
// name it is given: a label for it, which is never shown. Screen readers then read the label
// for the name and no longer the chosen item, which the list's description says instead.
void nameDropDown(QComboBox* list, const QString& name);

} // namespace platform
