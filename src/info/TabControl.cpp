// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/TabControl.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace {

// Tabs of one width that share the whole row between them. Captions are centred without the
// style's padding, which would cut the designed captions off.
class EvenTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // A screen reader told only that the row has the focus reads no page: it is told of the
    // current tab as well, after Qt has told it of the row.
    void focusInEvent(QFocusEvent* event) override
    {
        QTabBar::focusInEvent(event);
        QMetaObject::invokeMethod(this, &EvenTabBar::tellCurrentTabFocused, Qt::QueuedConnection);
    }

    // Five tabs in a row 425 pixels wide get 85 each. qMax keeps the division defined while the
    // row has no tabs. The height is the one TabControl::resizeEvent gives the row.
    QSize tabSizeHint(int) const override { return QSize(width() / qMax(1, count()), height()); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab tab;
            initStyleOption(&tab, i);
            // Draws the shape alone, without the style's label, so the caption below can use the
            // tab's full rectangle.
            painter.drawControl(QStyle::CE_TabBarTabShape, tab);
            painter.setPen(tabTextColor(i));
            painter.drawText(tab.rect, Qt::AlignCenter, tabText(i));
        }
    }

private:
    void tellCurrentTabFocused()
    {
        if (!hasFocus() || !QAccessible::isActive())
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex());
        QAccessible::updateAccessibility(&focus);
    }
};

// One tab of the row as a screen reader sees it: a page tab, selected while its page is shown;
// pressing it selects its page.
class PageTabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(QTabBar* row, int index) : row_(row), index_(index) {}

    // The QPointer turns null when the row is destroyed, and the index can outlast a removed tab.
    // The methods below use row_ directly, so they need this to hold.
    bool isValid() const override { return row_ && index_ < row_->count(); }
    // A tab is no object of its own, so its interface is registered and found by id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return row_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(row_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? row_->tabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const QRect tab = row_->tabRect(index_);
        // tabRect is relative to the row, while a screen reader expects screen coordinates.
        return QRect(row_->mapToGlobal(tab.topLeft()), tab.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.selected = index_ == row_->currentIndex();
        state.focusable = true;
        // The keyboard focus belongs to the row as a whole; it is reported on the selected tab.
        state.focused = state.selected && row_->hasFocus();
        state.invisible = !row_->isVisible();
        state.disabled = !row_->isTabEnabled(index_);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the action part lies at another address than the
        // object, and the caller takes the void pointer for the action part.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        // Takes the same path as a click: currentChanged runs TabControl::select, which swaps the
        // pages.
        if (actionName == pressAction())
            row_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> row_;
    int index_;
};

// The tab row, whose children are its tabs.
class TabRowAccessible final : public QAccessibleWidget {
public:
    explicit TabRowAccessible(QTabBar* row) : QAccessibleWidget(row, QAccessible::PageTabList) {}

    ~TabRowAccessible() override
    {
        // The row made these interfaces and registered them, so it also removes them, by id.
        for (QAccessible::Id id : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return row()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= row()->count())
            return nullptr;
        // Tabs are made on demand and from the front, so that tabs_[i] always stands for tab i.
        // Asking an empty list for tab 3 makes tabs 0 to 3; later calls return the same
        // interfaces.
        while (int(tabs_.size()) <= index)
            tabs_.push_back(QAccessible::registerAccessibleInterface(new PageTabAccessible(row(), int(tabs_.size()))));
        return QAccessible::accessibleInterface(tabs_[std::size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < tabs_.size(); ++i)
            if (QAccessible::accessibleInterface(tabs_[i]) == child)
                return int(i);
        return -1;
    }

private:
    QTabBar* row() const { return static_cast<QTabBar*>(widget()); }
    mutable std::vector<QAccessible::Id> tabs_;
};

QAccessibleInterface* tabRowAccessible(const QString&, QObject* object)
{
    auto* row = qobject_cast<QTabBar*>(object);
    // Qt offers this factory other objects too. Null leaves them, and tab bars outside a
    // TabControl, to the other factories.
    if (row && qobject_cast<TabControl*>(row->parent()))
        return new TabRowAccessible(row);
    return nullptr;
}

} // namespace

TabControl::TabControl(const QStringList& captions, int tabRowHeight, QWidget* parent)
    : QWidget(parent), tabRowHeight_(tabRowHeight)
{
    static bool accessibleRowInstalled = false;
    if (!accessibleRowInstalled)
        QAccessible::installFactory(&tabRowAccessible);
    accessibleRowInstalled = true;
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget(this);
        page->setVisible(i == 0);
        pages_.push_back(page);
    }
    tabs_ = new EvenTabBar(this);
    // A click gives the row the focus, as Tab does: a screen reader then reads the page chosen.
    tabs_->setFocusPolicy(Qt::StrongFocus);
    tabs_->setDrawBase(false);
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    for (const QString& caption : captions)
        tabs_->addTab(caption);
    connect(tabs_, &QTabBar::currentChanged, this, &TabControl::select);
}

void TabControl::setTabCaptionColor(const QColor& color)
{
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->setTabTextColor(i, color);
}

void TabControl::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void TabControl::select(int number)
{
    const int previous = selected_;
    pages_.at(std::size_t(previous))->hide();
    selected_ = number;
    pages_.at(std::size_t(number))->show();
    // Sent last, so that a listener asking selectedPage() gets the new page.
    emit pageSelected(previous);
}

void TabControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // Starts one pixel up, under the row's bottom edge. With a row of 20 in a control 297 high,
    // the frame runs from 19 for 278 pixels, down to the bottom edge.
    frame.rect = QRect(0, tabRowHeight_ - 1, width(), height() - tabRowHeight_ + 1);
    frame.tabBarSize = tabs_->sizeHint();
    frame.shape = tabs_->shape();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void TabControl::resizeEvent(QResizeEvent*)
{
    for (QWidget* page : pages_)
        page->setGeometry(rect());
    tabs_->setGeometry(0, 0, width(), tabRowHeight_);
}
