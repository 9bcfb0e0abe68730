#pragma once
#include <QWidget>

namespace platform {
struct Platform;
}

// The program information window.
class prginfo : public QWidget {
    Q_OBJECT
public:
    explicit prginfo(platform::Platform& platform, QWidget* parent = nullptr);
    void Form_Load();

private:
    platform::Platform& platform_;
};
