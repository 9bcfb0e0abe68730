// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace platform {

// Builds each modal box afresh on the stack and blocks the caller in exec() until the user closes
// it.
const char* const kApplicationTitle = "Tolvane Alarm";

void QtDialogs::messageBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok, parent);
    // Left to detect the format, Qt would render text that looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& prompt)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QString::fromLatin1(kApplicationTitle));
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    dialog.setInputMode(QInputDialog::TextInput);
    // An empty answer confirmed with OK is still a value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace platform
