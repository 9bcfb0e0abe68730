// SPDX-License-Identifier: GPL-3.0-or-later
// modAlarm's sound procedures against a recording output.

#include "alarm/modAlarm.h"
#include "platform/Resources.h"
#include "platform/Timer.h"
#include "support/Fakes.h"

#include <QtTest>

#include <memory>

namespace {

// The ringing timer's period.
constexpr int kPeriod = platform::kTimerPeriodMs;
const platform::RingMoment kMoment{5'000'000, std::nullopt};

QByteArray wave(int id) { return platform::loadResource(id, QStringLiteral("WAVE")); }

// The fake recording output, also noting what modAlarm's buffer held at each start.
class BufferWatchingSound final : public platform::SoundOutput {
public:
    void play(const QByteArray& waveFile) override
    {
        bufferAtStart.push_back(alarm->WaveBuffer());
        recorded.play(waveFile);
    }
    void ring(const QByteArray& waveFile, const platform::RingMoment& from, int periodMs) override
    {
        bufferAtStart.push_back(alarm->WaveBuffer());
        recorded.ring(waveFile, from, periodMs);
    }
    void endRepeats() override { recorded.endRepeats(); }
    void stop() override { recorded.stop(); }
    void beep() override { recorded.beep(); }

    // Not owned. It must be set before the first start, since play() and ring() read through it;
    // init() does so.
    const modAlarm* alarm = nullptr;
    fakes::Sound recorded;
    std::vector<QByteArray> bufferAtStart;
};

} // namespace

// Each test drives a fresh modAlarm and then reads the calls, images and buffers that the fake
// output noted. The fake only records, so no sound server is needed.
class TestModAlarm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void playWaveResourceStartsTheResourceThenKeepsIt_data();
    void playWaveResourceStartsTheResourceThenKeepsIt();
    void eachStartLoadsTheResourceAfresh();
    void theBufferIsReplacedOnlyAfterTheNextStart();
    void stopWaveSoundStopsAndKeepsTheBuffer();
    void theSoundStopsBeforeTheBufferGoes();

private:
    // Declared before alarm_ and so destroyed after it: the alarm still calls stop() on this
    // output while it is being destroyed.
    std::unique_ptr<BufferWatchingSound> sound_;
    std::unique_ptr<modAlarm> alarm_;
};

// Runs before every test row. The old alarm goes before the output it refers to, and the new
// output exists before the alarm that takes it; only then can the output be pointed back at the
// alarm.
void TestModAlarm::init()
{
    alarm_.reset();
    sound_ = std::make_unique<BufferWatchingSound>();
    alarm_ = std::make_unique<modAlarm>(*sound_);
    sound_->alarm = alarm_.get();
}

// One row for each id from 100 to 106, named by the id.
void TestModAlarm::playWaveResourceStartsTheResourceThenKeepsIt_data()
{
    QTest::addColumn<int>("id");
    for (int id = 100; id <= 106; ++id)
        QTest::addRow("%d", id) << id;
}

void TestModAlarm::playWaveResourceStartsTheResourceThenKeepsIt()
{
    QFETCH(int, id);
    QVERIFY(alarm_->WaveBuffer().isEmpty());
    alarm_->PlayWaveResource(qint16(id), kMoment, kPeriod);
    QCOMPARE(sound_->recorded.calls, QStringList{"ring"});
    QVERIFY(!wave(id).isEmpty());
    QCOMPARE(sound_->recorded.played.at(0), wave(id));
    QCOMPARE(alarm_->WaveBuffer(), wave(id));
}

void TestModAlarm::eachStartLoadsTheResourceAfresh()
{
    alarm_->PlayWaveResource(102, kMoment, kPeriod);
    alarm_->PlayWaveResource(102, kMoment, kPeriod);
    const auto& played = sound_->recorded.played;
    QCOMPARE(played.size(), 2u);
    QCOMPARE(played[1], played[0]);
    QVERIFY2(played[1].constData() != played[0].constData(), "the second start reused the first image");
}

// The buffer is what the playing sound reads: it may change only once the start has stopped
// the sound that used it.
void TestModAlarm::theBufferIsReplacedOnlyAfterTheNextStart()
{
    alarm_->PlayWaveResource(102, kMoment, kPeriod);
    alarm_->PlayWaveResource(103, kMoment, kPeriod);
    QCOMPARE(sound_->bufferAtStart.size(), 2u);
    QVERIFY(sound_->bufferAtStart[0].isEmpty());
    QCOMPARE(sound_->bufferAtStart[1], wave(102));
    QCOMPARE(alarm_->WaveBuffer(), wave(103));
}

void TestModAlarm::stopWaveSoundStopsAndKeepsTheBuffer()
{
    alarm_->PlayWaveResource(104, kMoment, kPeriod);
    alarm_->StopWaveSound();
    QCOMPARE(sound_->recorded.calls, (QStringList{"ring", "stop"}));
    QCOMPARE(alarm_->WaveBuffer(), wave(104));
}

void TestModAlarm::theSoundStopsBeforeTheBufferGoes()
{
    alarm_->PlayWaveResource(101, kMoment, kPeriod);
    alarm_.reset();
    QCOMPARE(sound_->recorded.calls, (QStringList{"ring", "stop"}));
}

QTEST_MAIN(TestModAlarm)
#include "tst_mod_alarm.moc"
