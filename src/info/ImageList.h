// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QComboBox>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <vector>

// Pictures of one size, some with a key, found by key. One colour of the stored pictures is
// taken as transparent.
class ImageList {
public:
    ImageList(QSize size, QColor transparent) : size_(size), transparent_(transparent) {}

    // key may be empty: the picture is then only stored.
    void add(const QString& key, const QImage& picture);
    // A null pixmap when no picture carries the key.
    QPixmap picture(const QString& key) const;
    int count() const { return int(pictures_.size()); }
    QSize size() const { return size_; }

private:
    struct Entry {
        QString key;
        QPixmap picture;
    };
    std::vector<Entry> pictures_;
    QSize size_;
    QColor transparent_;
};

// A drop-down list whose items show a picture of a bound image list beside their text.
// Items are numbered from 1, as they are listed.
class ImageCombo : public QComboBox {
    Q_OBJECT
public:
    ImageCombo(const ImageList& images, const QString& designText, QWidget* parent = nullptr);

    void addListItem(int number, const QString& key, const QString& text, const QString& imageKey);
    void selectItem(int number);
    QString selectedText() const;
    // 0 while no item is selected.
    int selectedNumber() const { return currentIndex() + 1; }

signals:
    // The user has chosen an item.
    void itemChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ImageList& images_;
};
