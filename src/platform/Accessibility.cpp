// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Accessibility.h"

#include "platform/Widgets.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <algorithm>

namespace platform {

namespace {

// Decides what assistive tools read for the program's widgets. The setters record reading orders,
// label names and windows in one registry, or mark a widget as decoration; a factory installed in
// Qt builds the matching interface when a widget is queried. Orders, names and decoration marks
// are looked up at each query, so later changes count, while the role of a container is fixed when
// its interface is made. setReadingOrder and readLabelAs do not install the factory themselves,
// but readAsWindow and the Alert constructor do.
const char* const kDecorationProperty = "harnwickDecoration";

// What the calls above registered, for as long as the widgets live.
struct Registry {
    QHash<const QWidget*, std::vector<QPointer<QWidget>>> readingOrders;
    QHash<const QWidget*, std::function<QString()>> labelNames;
    QHash<const QWidget*, bool> windows;

    // Without the removal, a new widget at the same address would inherit the old entry. The
    // lambda holds the table by reference, so pass one that lives in the registry. Registering a
    // widget twice is harmless: the second removal finds nothing.
    template <typename Value>
    void forgetWith(QHash<const QWidget*, Value>& table, const QWidget* widget)
    {
        QObject::connect(widget, &QObject::destroyed, widget, [&table, widget] { table.remove(widget); });
    }
};

Registry& registry()
{
    static Registry r;
    return r;
}

// An unset property reads as false, so a widget is read until it is marked.
bool isDecoration(const QWidget* widget) { return widget->property(kDecorationProperty).toBool(); }

// A window, frame or panel whose children are read in the order given for it, or else in the
// widgets' order, and never its decoration.
class ContainerAccessible final : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* container, QAccessible::Role role) : QAccessibleWidget(container, role) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins over the group box title.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* frame = qobject_cast<const QGroupBox*>(widget()))
                return frame->title();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(readChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> children = readChildren();
        // The list is built anew on each call, so an index kept from before a control went away
        // may be out of range.
        if (index < 0 || index >= int(children.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[std::size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QWidget*> children = readChildren();
        const auto at = std::find(children.begin(), children.end(), child->object());
        return at == children.end() ? -1 : int(at - children.begin());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* found = QAccessibleWidget::childAt(x, y);
        // Keeps hit testing in step with the child list: decoration, or a control missing from the
        // given order, counts as no child. A null result gives -1 as well.
        return indexOfChild(found) < 0 ? nullptr : found;
    }

private:
    std::vector<QWidget*> readChildren() const
    {
        std::vector<QWidget*> children;
        const auto order = registry().readingOrders.constFind(widget());
        // A given order replaces the widget's own children: unlisted controls are not read, and
        // deleted ones are skipped. With A, B and C given and B marked as decoration, childCount()
        // is 2 and C has index 1.
        if (order != registry().readingOrders.constEnd()) {
            for (const QPointer<QWidget>& control : *order)
                if (control && !isDecoration(control))
                    children.push_back(control);
            return children;
        }
        for (QWidget* control : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && !isDecoration(control))
                children.push_back(control);
        return children;
    }
};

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
        const auto readAs = registry().labelNames.constFind(label());
        // Called at each query, so the name can follow the program's state. It wins over the
        // accessible name and the text.
        if (readAs != registry().labelNames.constEnd())
            return (*readAs)();
        // A picture without an accessible name gets an empty name, not the label's text.
        if (!label()->accessibleName().isEmpty() || !label()->pixmap().isNull())
            return label()->accessibleName();
        return label()->text();
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed: with two base classes the image interface has an address of its own,
        // which a void pointer cannot adjust later.
        if (type == QAccessible::ImageInterface)
            return label()->pixmap().isNull() ? nullptr : static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    // A pixmap of 64 by 64 pixels with a device pixel ratio of 2 gives 32 by 32.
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
        // Checked again here, since the label may have been disabled after the tool listed its
        // actions.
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

// A bare panel, not one of Qt's own parts (those are named "qt_...").
bool isBarePanel(const QObject* object)
{
    // The meta object must be QWidget's own: a subclass with Q_OBJECT does not match, one without
    // it does.
    return object->metaObject() == &QWidget::staticMetaObject && !object->objectName().startsWith(QLatin1String("qt_"));
}

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<Label*>(object))
        return new LabelAccessible(label);
    if (auto* frame = qobject_cast<Frame*>(object))
        return new ContainerAccessible(frame, QAccessible::Grouping);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && registry().windows.contains(widget))
        return new ContainerAccessible(widget, QAccessible::Window);
    if (widget && isBarePanel(widget))
        return new ContainerAccessible(widget, QAccessible::Client);
    return nullptr;
}

} // namespace

void installLabelAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(&accessibleFor);
    installed = true;
}

// Qt keeps the interface it has made for an object, so call this before the window is first
// queried.
void readAsWindow(QWidget* window)
{
    installLabelAccessibility();
    registry().windows.insert(window, true);
    registry().forgetWith(registry().windows, window);
}

// A later call replaces the order. It takes effect only for widgets that accessibleFor gives a
// ContainerAccessible.
void setReadingOrder(QWidget* container, const std::vector<QWidget*>& controls)
{
    registry().readingOrders.insert(container, {controls.begin(), controls.end()});
    registry().forgetWith(registry().readingOrders, container);
}

void leaveOutOfReading(QWidget* decoration) { decoration->setProperty(kDecorationProperty, true); }

// The function is kept until the label is destroyed, so whatever it captures must live as long.
void readLabelAs(Label* label, std::function<QString()> name)
{
    registry().labelNames.insert(label, std::move(name));
    registry().forgetWith(registry().labelNames, label);
}

void nameDropDown(QComboBox* list, const QString& name)
{
    // Qt reads a label as naming its buddy among the buddy's siblings only.
    auto* label = new QLabel(name, list->parentWidget());
    label->setBuddy(list);
    label->hide();
    leaveOutOfReading(label);
    list->setAccessibleDescription(list->currentText());
    QObject::connect(list, &QComboBox::currentTextChanged, list, &QWidget::setAccessibleDescription);
}

} // namespace platform
