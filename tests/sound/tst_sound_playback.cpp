// SPDX-License-Identifier: GPL-3.0-or-later
// The real player on a real sound server: what reaches the sink, and when. Needs a PulseAudio
// server whose default sink keeps running (real_sound.sh starts one).

#include "BuiltInSounds.h"
#include "MonitorRecorder.h"
#include "media/PulseSoundOutput.h"
#include "platform/Resources.h"
#include "platform/Timer.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = MonitorRecorder::Clock;

namespace {

// Applied in both directions: a burst may be this much shorter or longer than the sound's own
// length.
constexpr double lengthToleranceMs = 30;
// Upper limit from just before play() to the first loud frame on the sink.
constexpr double firstSampleTargetMs = 60;
// Upper limit from just before a cut to the last loud frame of the old sound.
constexpr double stopTargetMs = 50;

using sounds::lengthMs;

// The sounds the options play.
std::vector<int> playable()
{
    std::vector<int> ids;
    for (const sounds::Sound& sound : sounds::kSounds) {
        if (sound.played)
            ids.push_back(sound.id);
    }
    return ids;
}

QByteArray wave(int id) { return platform::loadResource(id, QStringLiteral("WAVE")); }

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Takes a copy because it sorts. For an even count it averages the middle two, so 1, 4, 2, 3 give
// 2.5. At least one value is needed.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Needs at least one value, as the end iterator of an empty vector must not be dereferenced.
double maximum(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

// Lists bursts for the failure messages, for example "180.8 ms at +35.0", the second number being
// the start counted in milliseconds from origin.
QString describe(const std::vector<MonitorRecorder::Burst>& bursts, Clock::time_point origin)
{
    QStringList parts;
    for (const auto& burst : bursts)
        parts << QStringLiteral("%1 ms at +%2")
                     .arg(burst.milliseconds(), 0, 'f', 1)
                     .arg(msBetween(origin, burst.start), 0, 'f', 1);
    return parts.join(QStringLiteral(", "));
}

// The sound output, with a recording of what reaches the sink running from the start.
struct SinkRecording {
    // The order matters: recorder must be constructed before the initializer of recording calls
    // start() on it. On destruction the recorder stops first, then the output goes.
    media::PulseSoundOutput output;
    MonitorRecorder recorder;
    const bool recording = recorder.start();
};

// What the sink carried while sound 101 played and something cut into it.
struct CutSound {
    Clock::time_point started;
    Clock::time_point cut;
    std::vector<MonitorRecorder::Burst> bursts;
};

// Plays sound 101, does cut to the output at cutAt, and records until end.
template <typename Cut>
CutSound cutInto(SinkRecording& sink, std::chrono::milliseconds cutAt, std::chrono::milliseconds end, Cut cut,
                 double gapMs = MonitorRecorder::kJoinedGapMs)
{
    CutSound heard;
    // Taken before play(), so measured delays include the time the call itself needs.
    heard.started = Clock::now();
    sink.output.play(wave(101));
    // Both waits aim at moments counted from the start, so time spent in play() or in the cut does
    // not shift them.
    std::this_thread::sleep_until(heard.started + cutAt);
    heard.cut = Clock::now();
    cut(sink.output);
    std::this_thread::sleep_until(heard.started + end);
    // Joins the reading thread, so the flags and the estimate of frame 0 are final when the bursts
    // are computed.
    sink.recorder.stop();
    heard.bursts = sink.recorder.bursts(heard.started, heard.started + end, gapMs);
    return heard;
}

} // namespace

// The tests play real sounds, record the sink's monitor and compare the bursts found there with
// the clock readings taken around each call. Delays gathered along the way are judged together in
// cleanupTestCase().
class TestSoundPlayback : public QObject {
    Q_OBJECT

private slots:
    void eachSoundIsOneBurstOfItsLength();
    void everyRestartSounds();
    void aNewStartCutsTheSoundStillPlaying_data();
    void aNewStartCutsTheSoundStillPlaying();
    void stopSilencesAtOnce();
    void startsReturnAtOnce();
    void cleanupTestCase();

private:
    // Delay from a start to its first frame on the sink; the very first start of the program
    // also connects to the sound server and is kept apart.
    void noteDelay(Clock::time_point started, const MonitorRecorder::Burst& burst);

    // QtTest runs all slots on one object, so these collect values across tests.
    std::vector<double> delays_;
    // Negative until the first delay has been noted.
    double firstDelay_ = -1;
    // Stays empty if the stop test finds no single burst to measure.
    std::optional<double> stopDelay_;
    std::vector<double> startReturns_;
};

void TestSoundPlayback::noteDelay(Clock::time_point started, const MonitorRecorder::Burst& burst)
{
    const double delay = msBetween(started, burst.start);
    if (firstDelay_ < 0)
        firstDelay_ = delay;
    else
        delays_.push_back(delay);
}

void TestSoundPlayback::eachSoundIsOneBurstOfItsLength()
{
    SinkRecording sink;
    QVERIFY(sink.recording);
    std::vector<Clock::time_point> starts;
    const std::vector<int> ids = playable();
    for (int id : ids) {
        const QByteArray image = wave(id);
        QVERIFY(!image.isEmpty());
        starts.push_back(Clock::now());
        sink.output.play(image);
        std::this_thread::sleep_until(starts.back() + 1000ms);
    }
    sink.recorder.stop();

    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto bursts = sink.recorder.bursts(starts[i], starts[i] + 1000ms);
        const double expected = lengthMs(ids[i]);
        const QString seen = QStringLiteral("sound %1 (%2 ms): %3")
                                 .arg(ids[i])
                                 .arg(expected, 0, 'f', 1)
                                 .arg(describe(bursts, starts[i]));
        qInfo().noquote() << seen;
        QVERIFY2(bursts.size() == 1, qPrintable(seen));
        QVERIFY2(std::abs(bursts[0].milliseconds() - expected) <= lengthToleranceMs, qPrintable(seen));
        noteDelay(starts[i], bursts[0]);
    }
}

void TestSoundPlayback::everyRestartSounds()
{
    constexpr int restarts = 11;
    // As a ringing alarm restarts it.
    constexpr std::chrono::milliseconds period(platform::kTimerPeriodMs);
    const QByteArray image = wave(102);
    SinkRecording sink;
    QVERIFY(sink.recording);
    const Clock::time_point first = Clock::now() + 50ms;
    std::vector<Clock::time_point> starts;
    for (int i = 0; i < restarts; ++i) {
        std::this_thread::sleep_until(first + i * period);
        starts.push_back(Clock::now());
        sink.output.play(image);
    }
    std::this_thread::sleep_until(first + restarts * period);
    sink.recorder.stop();

    const auto bursts = sink.recorder.bursts(first, first + restarts * period);
    const QString seen = QStringLiteral("%1 restarts of 102: %2 bursts: %3")
                             .arg(restarts)
                             .arg(bursts.size())
                             .arg(describe(bursts, first));
    qInfo().noquote() << seen;
    QVERIFY2(bursts.size() == restarts, qPrintable(seen));
    for (int i = 0; i < restarts; ++i) {
        QVERIFY2(bursts[i].start >= starts[i] && bursts[i].start < starts[i] + period, qPrintable(seen));
        QVERIFY2(std::abs(bursts[i].milliseconds() - lengthMs(102)) <= lengthToleranceMs, qPrintable(seen));
        noteDelay(starts[i], bursts[i]);
    }
}

void TestSoundPlayback::aNewStartCutsTheSoundStillPlaying_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<double>("secondMs"); // 0: nothing to hear
    QTest::newRow("a shorter sound") << wave(103) << lengthMs(103);
    // The length is given because the bytes contain zeros, at which a plain string constructor
    // would stop. The image has a valid RIFF header but no chunks.
    QTest::newRow("data that cannot be played") << QByteArray("RIFF\x04\0\0\0WAVE", 12) << 0.0;
}

// 101 plays for 745 ms; 200 ms in, a second start replaces it. The new sound needs longer to
// reach the sink than the old one needs to leave it, which leaves a short gap between them.
void TestSoundPlayback::aNewStartCutsTheSoundStillPlaying()
{
    QFETCH(QByteArray, second);
    QFETCH(double, secondMs);
    // With the default 20 ms the short silence could be joined, and both sounds would count as one
    // burst.
    constexpr double gapMs = 5;
    SinkRecording sink;
    QVERIFY(sink.recording);
    const CutSound heard = cutInto(
        sink, 200ms, 1200ms, [&](media::PulseSoundOutput& output) { output.play(second); }, gapMs);
    const auto& bursts = heard.bursts;
    const QString seen = QStringLiteral("101 then another start at 200 ms: %1").arg(describe(bursts, heard.started));
    qInfo().noquote() << seen;
    // An unplayable second image must still silence the first sound, hence one burst and not none.
    QVERIFY2(bursts.size() == (secondMs > 0 ? 2u : 1u), qPrintable(seen));
    const double firstEnd = msBetween(heard.cut, bursts[0].end);
    // The old sound must end between 30 ms before and 50 ms after the cut. Left alone it would end
    // some 545 ms after it.
    QVERIFY2(firstEnd <= stopTargetMs && firstEnd > -lengthToleranceMs, qPrintable(seen));
    if (secondMs > 0)
        QVERIFY2(std::abs(bursts[1].milliseconds() - secondMs) <= lengthToleranceMs, qPrintable(seen));
}

// Uncut, the sound would end about 445 ms after the stop, so the 50 ms limit cannot be met by its
// natural end.
void TestSoundPlayback::stopSilencesAtOnce()
{
    SinkRecording sink;
    QVERIFY(sink.recording);
    const CutSound heard = cutInto(sink, 300ms, 1000ms, [](media::PulseSoundOutput& output) { output.stop(); });
    const auto& bursts = heard.bursts;
    const QString seen = QStringLiteral("101 stopped at 300 ms: %1").arg(describe(bursts, heard.started));
    qInfo().noquote() << seen;
    QVERIFY2(bursts.size() == 1, qPrintable(seen));
    // Stored before the checks, because a failing QVERIFY leaves the function and
    // cleanupTestCase() should still report the value.
    stopDelay_ = msBetween(heard.cut, bursts[0].end);
    QVERIFY2(*stopDelay_ <= stopTargetMs, qPrintable(seen));
    QVERIFY2(*stopDelay_ > -lengthToleranceMs, qPrintable(seen + QStringLiteral(": ended well before the stop")));
}

// A fresh output, so that the first start also makes the sound thread.
void TestSoundPlayback::startsReturnAtOnce()
{
    constexpr int starts = 100;
    std::vector<QByteArray> images;
    for (int id : playable())
        images.push_back(wave(id));
    media::PulseSoundOutput output;
    for (int i = 0; i < starts; ++i) {
        const QByteArray& image = images[i % images.size()];
        const Clock::time_point before = Clock::now();
        output.play(image);
        startReturns_.push_back(msBetween(before, Clock::now()));
        std::this_thread::sleep_for(50ms);
    }
    qInfo("start returned after: median %.3f ms, max %.3f ms (first %.3f ms) over %d starts", median(startReturns_),
          maximum(startReturns_), startReturns_.front(), starts);
    QVERIFY(median(startReturns_) <= 2);
    // The first also starts a thread, which on a busy machine took 10 to 17 ms.
    QVERIFY(startReturns_.front() <= 50);
    QVERIFY(maximum({startReturns_.begin() + 1, startReturns_.end()}) <= 10);
}

// QtTest calls this after the last test. The guards matter when earlier tests failed before noting
// a value: median() and maximum() cannot take an empty vector.
void TestSoundPlayback::cleanupTestCase()
{
    if (!delays_.empty()) {
        qInfo("first sample on the sink after a start: median %.1f ms, max %.1f ms over %zu starts; "
              "the program's first start: %.1f ms",
              median(delays_), maximum(delays_), delays_.size(), firstDelay_);
        QVERIFY(maximum(delays_) <= firstSampleTargetMs);
        QVERIFY(firstDelay_ <= firstSampleTargetMs);
    }
    if (stopDelay_)
        qInfo("silence on the sink after a stop: %.1f ms", *stopDelay_);
}

QTEST_MAIN(TestSoundPlayback)
#include "tst_sound_playback.moc"
