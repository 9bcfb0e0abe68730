// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Keys.h"

#include "platform/Widgets.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcut>
#include <algorithm>

namespace platform {

namespace {

const char* const kKeysProperty = "harnwickKeys";
const char* const kWindowKeysProperty = "harnwickWindowKeys";

QString saidKeys(const QStringList& keys)
{
    return (keys.size() == 1 ? QStringLiteral("Key: ") : QStringLiteral("Keys: ")) + keys.join(QStringLiteral(", "));
}

class RadioGroupKeys final : public QObject {
public:
    RadioGroupKeys(const std::vector<QAbstractButton*>& buttons, QObject* parent) : QObject(parent), buttons_(buttons)
    {
        for (QAbstractButton* button : buttons_) {
            button->installEventFilter(this);
            connect(button, &QAbstractButton::toggled, this, &RadioGroupKeys::keepOneTabStop);
        }
        keepOneTabStop();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int step = stepFor(static_cast<QKeyEvent*>(event)->key());
        if (step == 0)
            return false;
        // The filter is installed on the group's buttons alone, so the cast holds. The press is
        // consumed even when no other button can take the selection, which keeps the button's own
        // arrow handling out.
        select(static_cast<QAbstractButton*>(watched), step);
        return true;
    }

private:
    static int stepFor(int key)
    {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        default:
            return 0;
        }
    }

    void select(QAbstractButton* from, int step)
    {
        const int count = int(buttons_.size());
        const auto at = std::find(buttons_.begin(), buttons_.end(), from);
        if (at == buttons_.end())
            return;
        int index = int(at - buttons_.begin());
        for (int tried = 1; tried < count; ++tried) {
            // Adding count keeps the left side of % from going negative: with 3 buttons, Up from
            // index 0 gives (0 - 1 + 3) % 3 = 2.
            index = (index + step + count) % count;
            QAbstractButton* next = buttons_[std::size_t(index)];
            if (next->isEnabled() && !next->isHidden()) {
                next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                next->click();
                return;
            }
        }
    }

    // Only the selected button takes the focus from the Tab key (the first, while none is
    // selected); a click still gives it to any.
    void keepOneTabStop()
    {
        const auto selected = std::find_if(buttons_.begin(), buttons_.end(),
                                           [](const QAbstractButton* button) { return button->isChecked(); });
        // front() needs a non-empty group, which makeRadioGroup checks before it builds the
        // filter.
        const QAbstractButton* stop = selected != buttons_.end() ? *selected : buttons_.front();
        for (QAbstractButton* button : buttons_)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    std::vector<QAbstractButton*> buttons_;
};

} // namespace

void describeKeys(QWidget* control, const QList<QKeySequence>& keys)
{
    QStringList all = control->property(kKeysProperty).toStringList();
    for (const QKeySequence& key : keys)
        all.append(key.toString(QKeySequence::NativeText));
    control->setProperty(kKeysProperty, all);
    const QString said = saidKeys(all);
    const QString tip = control->toolTip();
    control->setAccessibleDescription(tip.isEmpty() ? said : tip + QStringLiteral(". ") + said);
}

void describeWindowKey(QWidget* window, const QKeySequence& key, const QString& does)
{
    QStringList all = window->property(kWindowKeysProperty).toStringList();
    all.append(key.toString(QKeySequence::NativeText) + QLatin1Char(' ') + does);
    window->setProperty(kWindowKeysProperty, all);
    window->setAccessibleDescription(saidKeys(all));
}

void clickOnKey(Label* label, const QKeySequence& key, const QString& does)
{
    auto* shortcut = new QShortcut(key, label->window());
    QObject::connect(shortcut, &QShortcut::activated, label, [label] {
        if (label->isVisibleTo(label->window()) && label->isEnabled())
            label->click();
    });
    describeKeys(label, {key});
    describeWindowKey(label->window(), key, does);
}

void makeRadioGroup(const std::vector<QAbstractButton*>& buttons)
{
    if (buttons.empty())
        return;
    // The first button's parent owns the filter and deletes it.
    new RadioGroupKeys(buttons, buttons.front()->parent());
    for (QAbstractButton* button : buttons)
        describeKeys(button, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right});
}

} // namespace platform
