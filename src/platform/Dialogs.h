// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace platform {

// The program's modal boxes. Both carry the application title and no icon.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message with an OK button only; returns once the user has dismissed it.
    virtual void messageBox(QWidget* parent, const QString& text) = 0;
    // An input box with an empty default answer; no value when the user cancels.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& prompt) = 0;
};

class QtDialogs final : public Dialogs {
public:
    void messageBox(QWidget* parent, const QString& text) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt) override;
};

extern const char* const kApplicationTitle;

} // namespace platform
