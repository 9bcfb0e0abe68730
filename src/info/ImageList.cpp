// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/ImageList.h"

#include <QAbstractItemView>
#include <QBitmap>
#include <QKeyEvent>

// Keeps pictures of one size under text keys and supplies them as item icons to a drop-down list.
// Adding scales a picture, makes one colour transparent and stores the result. The combo looks a
// picture up once, when its item is added, so the image list must be filled before the items.
void ImageList::add(const QString& key, const QImage& picture)
{
    QPixmap shown;
    if (!picture.isNull()) {
        shown = QPixmap::fromImage(picture.size() == size_ ? picture : picture.scaled(size_));
        // The mask matches this exact colour; scaled() by default copies pixels without blending,
        // so no in-between shades escape it.
        shown.setMask(shown.createMaskFromColor(transparent_));
    }
    pictures_.push_back({key, shown});
}

QPixmap ImageList::picture(const QString& key) const
{
    for (const Entry& entry : pictures_) {
        // An empty key matches nothing, and the first of two equal keys wins.
        if (!key.isEmpty() && entry.key == key)
            return entry.picture;
    }
    return {};
}

ImageCombo::ImageCombo(const ImageList& images, const QString& designText, QWidget* parent)
    : QComboBox(parent), images_(images)
{
    setIconSize(images.size());
    setPlaceholderText(designText);
    connect(this, &QComboBox::activated, this, [this] { emit itemChosen(); });
    view()->installEventFilter(this);
}

void ImageCombo::addListItem(int number, const QString& key, const QString& text, const QString& imageKey)
{
    insertItem(number - 1, QIcon(images_.picture(imageKey)), text, key);
}

void ImageCombo::selectItem(int number) { setCurrentIndex(number - 1); }

QString ImageCombo::selectedText() const { return currentIndex() < 0 ? QString() : currentText(); }

// The open list closes on Escape, as lists do: the key must not first reach the window's shortcut
// for Escape, which would hide the whole window.
bool ImageCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        event->accept();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
