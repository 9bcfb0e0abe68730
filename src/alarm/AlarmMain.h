#pragma once
#include "alarm/AlarmTiming.h"
#include "alarm/modAlarm.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class prginfo;

namespace platform {
struct Platform;
class Label;
class Image;
class Frame;
class Timer;
} // namespace platform

// The alarm window: the clock, the two ways of setting an alarm, the sound choice, and the
// ringing alarm with its flashing reminder.
class AlarmMain : public QWidget {
    Q_OBJECT
public:
    explicit AlarmMain(platform::Platform& platform);
    ~AlarmMain() override;

    void Form_Load();

    // Setting an alarm.
    void OK_Click();
    void Orr_Click();
    void Label7_Click();
    // Clock, countdown, ringing and Stop.
    void Timer2_Timer();
    void Timer1_Timer();
    void Timer3_Timer();
    void Stopp_Click();
    // Sounds.
    void Option1_Click(qint16 Index);
    // Extras.
    void Form_MouseMove();
    void Frame2_MouseMove();
    void Image1_MouseMove();
    void Label8_Click();
    void Picture1_Click();

    // Controls, in the order the window stores them.
    platform::Frame* Frame2 = nullptr;
    platform::Timer* Timer3 = nullptr;
    platform::Timer* Timer2 = nullptr;
    platform::Timer* Timer1 = nullptr;
    platform::Frame* Frame1 = nullptr;
    platform::Label* Label8 = nullptr;
    platform::Label* Label7 = nullptr;
    std::array<platform::Label*, 3> Label6{}; // only Label6[2] exists
    // Inside Frame2.
    platform::Image* Picture1 = nullptr;
    QPushButton* OK = nullptr;
    std::array<QLineEdit*, 3> Text1{};
    std::array<QLineEdit*, 3> Text2{};
    QPushButton* Orr = nullptr;
    QPushButton* Stopp = nullptr;
    platform::Label* Label10 = nullptr;
    std::array<platform::Image*, 2> Image1{};
    std::array<platform::Label*, 6> Label9{};
    platform::Label* Label1 = nullptr;
    std::array<platform::Label*, 6> Label2{};
    platform::Label* Label3 = nullptr;
    platform::Label* Label4 = nullptr;
    platform::Label* Label5 = nullptr;
    // Inside Frame1.
    std::array<QRadioButton*, 8> Option1{};

    // Window state shared by the handlers.
    qint16 SoundIndex = 0;
    qint32 AlarmSecond = 0;
    qint32 NowSecond = 0;
    QString ReminderText;
    qint32 SecondsLeft = 0;
    qint32 FiredSecond = 0;

    // The one information window, once opened.
    QPointer<prginfo> infoWindow() const { return info_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Form_QueryUnload();
    void KeepOnTop();
    void PlaySelectedSound();
    void Fire();

    void buildWindow();
    void buildFrame2();
    void buildFrame1();
    void fitAlarmCaption();
    void nameForScreenReaders();
    void setTabOrder();
    void connectHandlers();
    bool readField(QLineEdit* field, int upperBound, const char* unit, qint32& value);
    void setTimeOfDayBoxes();
    void arm(const AlarmTiming& timing);
    qint64 realNow() const;

    platform::Platform& platform_;
    modAlarm sound_;
    QPointer<prginfo> info_;
    // When the armed alarm is due in real time, so that a late tick, a suspend, a clock set
    // forward past it or a change of the local offset neither skips it nor moves it.
    std::optional<AlarmTiming> timing_;
    QDateTime nowMoment_; // the clock's latest tick
    qint64 firedAt_ = 0;  // real second of the firing, for the elapsed count
};
