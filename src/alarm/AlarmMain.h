// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "alarm/AlarmTiming.h"
#include "alarm/KeyGuard.h"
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

    // The reminder's background while the alarm rings, flipped at every signalling tick (red first),
    // as Label7's BackColor (0xBBGGRR); black is also its colour before the first ring.
    static constexpr int kFlashRed = 0x0000FF;
    static constexpr int kFlashBlack = 0x000000;
    // How long a closing window waits for the notification service to take its notification
    // down: the program ends within a quarter of a second of the close box either way.
    static constexpr int kWithdrawalWaitMs = 150;

    // Setting an alarm.
    void OK_Click();
    void Orr_Click();
    void Label7_Click();
    // Clock, countdown, ringing and Stop.
    void Timer2_Timer();
    void Timer1_Timer();
    void Timer3_Timer();
    void Stopp_Click();
    // Stop chosen in the desktop's notification of the ringing alarm.
    void Notification_Stop();
    // Sounds.
    void Option1_Click(qint16 Index);
    // Extras.
    void Form_MouseMove();
    void Frame2_MouseMove();
    void Image1_MouseMove();
    void Label8_Click();
    void Picture1_Click();
    // The window got the keyboard.
    void Form_Activate();

    // ---- The window's controls, grouped by what the user sees. The order in which the window
    // stores them, which decides what lies on top where they overlap, is in the build functions. Each
    // control's object name is its member name ("Label2[0]"), so a widget dump reads the same.

    // The two frames that hold everything but the three labels along the bottom edge.
    platform::Frame* Frame2 = nullptr; // "Set Duration/ Time": the clock, both entry rows, the
                                       // buttons, the logo and the banner
    platform::Frame* Frame1 = nullptr; // "Select Alarm Sound": the eight sound choices

    // The clock row in Frame2: "TIME NOW" hh "Hr:" mm "min:" ss "sec", set by every clock tick.
    platform::Label* Label5 = nullptr;        // "TIME NOW", the row's title
    std::array<platform::Label*, 6> Label2{}; // [0..2] the hour, minute and second, two digits each;
                                              // [3..5] the units "sec", "min:" and "Hr:"

    // The two entry rows in Frame2; one row is enabled at a time, and that is the entry mode.
    platform::Label* Label4 = nullptr;        // "Duration", the duration row's title; enabled in duration mode
    std::array<QLineEdit*, 3> Text2{};        // the duration: [0] hours, [1] minutes, [2] seconds
    platform::Label* Label3 = nullptr;        // "Set Time", the time-of-day row's title; enabled in that mode
    std::array<QLineEdit*, 3> Text1{};        // the time of day: [0] hour, [1] minute, [2] second
    std::array<platform::Label*, 6> Label9{}; // the units after the boxes: [0] "H", [2] "M", [4] "S" after
                                              // Text2[0..2]; [1] "H", [3] "M", [5] "S" after Text1[0..2]
    QPushButton* Orr = nullptr;               // "OR": switches between the two entry modes
    platform::Label* Label1 = nullptr;        // "<Time Set>", then "Alarm Set at: hh : mm : ss" once armed

    // Arming and stopping, in Frame2.
    QPushButton* OK = nullptr;    // arms the alarm from the enabled row
    QPushButton* Stopp = nullptr; // "Stop": silences a ringing alarm, or disarms an armed one

    // The countdown and the ringing alarm, along the window's bottom edge.
    std::array<platform::Label*, 3> Label6{}; // only [2] exists: the seconds left, shown once armed
    platform::Label* Label7 = nullptr;        // the message label: " Click & write a message " asks for the
                                              // reminder; while ringing it shows it, flashing red and black
    platform::Label* Label10 = nullptr;       // in Frame2: the seconds since the alarm rang, shown while ringing
    platform::Label* Label8 = nullptr;        // "Hide": hides the window while an alarm is armed

    // The sound choice, in Frame1, one for each of modAlarm::kSounds: [0..6] the seven built-in
    // sounds, top to bottom, [7] "No Sound Card?", the system beep. [2] is selected at start.
    std::array<QRadioButton*, modAlarm::kSounds> Option1{};

    // The extras in Frame2.
    platform::Image* Picture1 = nullptr;      // the maker's logo: opens the information window
    std::array<platform::Image*, 2> Image1{}; // the banner, one line of lettering: [1] black, on top;
                                              // [0] red, beneath, seen while the mouse has hidden [1]

    // The three half-second timers.
    platform::Timer* Timer2 = nullptr; // the clock tick, always running
    platform::Timer* Timer1 = nullptr; // the countdown tick, running while armed
    platform::Timer* Timer3 = nullptr; // the ringing tick: flashes the reminder and plays the sound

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
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Form_QueryUnload();
    void KeepOnTop();
    void PlaySelectedSound(const platform::RingMoment& from);
    void KeepRingMomentCurrent();
    void Fire();

    void buildWindow();
    void buildFrame2();
    void buildFrame1();
    void fitAlarmCaption();
    void nameForScreenReaders();
    void orderForScreenReaders();
    void nameControls();
    void setTabOrder();
    void connectHandlers();
    void bindKeys();
    bool readField(QLineEdit* field, int upperBound, const char* unit, qint32& value);
    void setTimeOfDayBoxes();
    void arm(const AlarmTiming& timing);
    void showAlarmSet(qint32 secondOfDay);
    ClockReading readClocks() const;

    platform::Platform& platform_;
    modAlarm sound_;
    QPointer<prginfo> info_;
    // When the armed alarm rings, so that a late tick, a suspend, a clock set either way or a
    // change of zone neither skips it nor rings it early.
    std::optional<AlarmTiming> timing_;
    // The moment handed to the sound output, which rings from it on a thread of its own: a
    // window thread held up by its display holds up no sound.
    platform::RingMoment ringMoment_;
    // Keys typed for another window must not stop the alarm: Stop gets the focus only once the
    // window has the keyboard, and keys wait a second after that.
    KeyGuard* keyGuard_ = nullptr;
    bool painted_ = false;  // the window's first paint is done
    ClockReading latest_{}; // the clocks at the latest tick
    qint64 firedAtMs_ = 0;  // elapsed time of the firing, for the seconds since
};
