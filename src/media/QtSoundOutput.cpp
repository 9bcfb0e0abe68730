#include "media/QtSoundOutput.h"

#include "media/QuietMessages.h"
#include "media/WaveReader.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QThread>

#include <atomic>

namespace platform {

namespace {

// Short enough that a start is heard soon on an idle output, long enough that the sound
// thread never lets the stream run dry.
constexpr int bufferMilliseconds = 100;
// How long closing the program waits for the sound thread.
constexpr int shutdownWaitMilliseconds = 2000;

QAudioFormat audioFormatOf(const DecodedSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

// Lives on the sound thread and owns every audio object. The caller's thread only posts
// requests to it.
class QtSoundOutput::Player final : public QObject {
public:
    void requestPlay(const QByteArray& waveFile)
    {
        const quint64 request = ++latestRequest_;
        QMetaObject::invokeMethod(this, [this, waveFile, request] { play(waveFile, request); }, Qt::QueuedConnection);
    }

    void requestStop()
    {
        ++latestRequest_;
        QMetaObject::invokeMethod(this, [this] { stopSink(); }, Qt::QueuedConnection);
    }

private:
    void play(const QByteArray& waveFile, quint64 request)
    {
        stopSink();
        if (request != latestRequest_)
            return;
        const std::optional<DecodedSound> sound = decodeWave(waveFile);
        if (!sound)
            return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        // A fresh sink for every start: Qt 6.4 loses some restarts of a pull-mode sink.
        sink_ = new QAudioSink(device, audioFormatOf(*sound));
        sink_->setBufferSize(qsizetype(sound->sampleRate) * sound->channels * 2 * bufferMilliseconds / 1000);
        auto* samples = new QBuffer(sink_);
        samples->setData(sound->samples);
        samples->open(QIODevice::ReadOnly);
        sink_->start(samples);
    }

    void stopSink()
    {
        if (!sink_)
            return;
        sink_->stop();
        // Qt's sink runs the event loop in its destructor: delete it from the loop, not here,
        // and give it no parent that the event loop could delete meanwhile.
        sink_->deleteLater();
        sink_ = nullptr;
    }

    QAudioSink* sink_ = nullptr;
    std::atomic<quint64> latestRequest_{0};
};

QtSoundOutput::~QtSoundOutput()
{
    if (!thread_)
        return;
    player_->requestStop();
    QMetaObject::invokeMethod(player_, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    // A sound server that hangs must not hang the end of the program: leave that thread be.
    if (thread_->wait(QDeadlineTimer(shutdownWaitMilliseconds))) {
        delete player_;
        delete thread_;
    }
}

void QtSoundOutput::startThread()
{
    quietMediaMessages();
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("sound"));
    player_ = new Player;
    player_->moveToThread(thread_);
    thread_->start();
}

void QtSoundOutput::play(const QByteArray& waveFile)
{
    if (!thread_)
        startThread();
    player_->requestPlay(waveFile);
}

void QtSoundOutput::stop()
{
    if (player_)
        player_->requestStop();
}

void QtSoundOutput::beep()
{
    QApplication::beep();
}

} // namespace platform
