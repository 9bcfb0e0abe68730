// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QWidget>
#include <vector>

class QTabBar;

// A row of tabs over pages that each span the whole control, tab row included, so that every
// control is placed in the tab control's own coordinates. Only the selected page is shown; a
// control keeps its own visibility while its page is away.
class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(const QStringList& captions, int tabRowHeight, QWidget* parent = nullptr);

    QWidget* page(int number) const { return pages_.at(std::size_t(number)); }
    // The selected page, numbered from 0.
    int selectedPage() const { return selected_; }
    QTabBar* tabBar() const { return tabs_; }

    void setTabCaptionColor(const QColor& color);
    void setBackColor(const QColor& color);

signals:
    // The user has selected another page; not raised while the control is built.
    void pageSelected(int previousPage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(int number);

    std::vector<QWidget*> pages_;
    QTabBar* tabs_;
    int tabRowHeight_;
    int selected_ = 0;
};
