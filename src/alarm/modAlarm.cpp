// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/modAlarm.h"

#include "platform/Resources.h"
#include "platform/SoundOutput.h"

modAlarm::modAlarm(platform::SoundOutput& output) : output_(output) {}

modAlarm::~modAlarm()
{
    // The buffer must outlive the sound that reads it.
    output_.stop();
}

void modAlarm::PlayWaveResource(qint16 ResourceId, const platform::RingMoment& from, int periodMs)
{
    const QByteArray loaded = platform::loadResource(ResourceId, QStringLiteral("WAVE"));
    output_.ring(loaded, from, periodMs);
    // Released only now, after the hand-over above has stopped the sound that used it.
    WaveBuffer_ = loaded;
}

void modAlarm::EndRepeats() { output_.endRepeats(); }

void modAlarm::StopWaveSound() { output_.stop(); }
