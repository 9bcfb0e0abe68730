#pragma once
#include <QWidget>

namespace platform {
struct Platform;
}

class AlarmMain : public QWidget {
    Q_OBJECT
public:
    explicit AlarmMain(platform::Platform& platform);
    void Form_Load();

private:
    platform::Platform& platform_;
};
