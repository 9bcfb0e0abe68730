// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Accessibility.h"

#include "platform/Widgets.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

class LabelAccessible final : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override
    {
        return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!label()->accessibleName().isEmpty() || !label()->pixmap().isNull())
            return label()->accessibleName();
        return label()->text();
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return label()->pixmap().isNull() ? nullptr : static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return label()->pixmap().deviceIndependentSize().toSize(); }
    QPoint imagePosition() const override { return label()->mapToGlobal(QPoint(0, 0)); }

    QStringList actionNames() const override
    {
        if (offersPress())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || !offersPress()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // Queued: a click may open a modal box, and the assistive tool waits for the answer
        // to its call.
        QMetaObject::invokeMethod(label(), &Label::click, Qt::QueuedConnection);
    }

private:
    Label* label() const { return static_cast<Label*>(widget()); }
    bool offersPress() const { return label()->isEnabled() && label()->hasClickHandler(); }
};

QAccessibleInterface* labelAccessible(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<Label*>(object))
        return new LabelAccessible(label);
    return nullptr;
}

} // namespace

void installLabelAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(&labelAccessible);
    installed = true;
}

} // namespace platform
