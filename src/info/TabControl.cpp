#include "info/TabControl.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

// Tabs of one width that share the whole row between them. Captions are centred without the
// style's padding, which would cut the designed captions off.
class EvenTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int) const override { return QSize(width() / qMax(1, count()), height()); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab tab;
            initStyleOption(&tab, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, tab);
            painter.setPen(tabTextColor(i));
            painter.drawText(tab.rect, Qt::AlignCenter, tabText(i));
        }
    }
};

} // namespace

TabControl::TabControl(const QStringList& captions, int tabRowHeight, QWidget* parent)
    : QWidget(parent), tabRowHeight_(tabRowHeight)
{
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget(this);
        page->setVisible(i == 0);
        pages_.push_back(page);
    }
    tabs_ = new EvenTabBar(this);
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
    emit pageSelected(previous);
}

void TabControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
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
