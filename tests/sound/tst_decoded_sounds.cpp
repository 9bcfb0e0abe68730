// SPDX-License-Identifier: GPL-3.0-or-later
// The decoded-sound cache: a WAVE image is decoded once, whatever copy of its bytes comes.

#include "RiffTools.h"
#include "media/DecodedSounds.h"
#include "platform/Resources.h"

#include <QtTest>

using media::DecodedSounds;

namespace {

QByteArray wave(int id) { return platform::loadResource(id, QStringLiteral("WAVE")); }

// A copy of a playable image whose first sample is the given value: an image of its own.
QByteArray variant(const QByteArray& image, char firstSample)
{
    QByteArray copy(image.constData(), image.size());
    copy[riff::chunk(copy, "data")->body()] = firstSample;
    return copy;
}

} // namespace

class TestDecodedSounds : public QObject {
    Q_OBJECT

private slots:
    void theSameBytesAreDecodedOnce();
    void eachImageHasItsOwnSound();
    void anUnplayableImageHasNoSound();
    void theLeastRecentlyPlayedImageMakesRoom();
};

void TestDecodedSounds::theSameBytesAreDecodedOnce()
{
    DecodedSounds sounds;
    const QByteArray image = wave(102);
    const auto first = sounds.find(image);
    QVERIFY(first);
    // A fresh read of the resource: equal bytes in a buffer of their own.
    const QByteArray again(image.constData(), image.size());
    QVERIFY(again.constData() != image.constData());
    QCOMPARE(sounds.find(again).get(), first.get());
}

void TestDecodedSounds::eachImageHasItsOwnSound()
{
    DecodedSounds sounds;
    for (int id : {101, 102, 105}) {
        const auto sound = sounds.find(wave(id));
        const std::optional<media::DecodedSound> expected = media::decodeWave(wave(id));
        QVERIFY(sound && expected);
        QCOMPARE(sound->sampleRate, expected->sampleRate);
        QCOMPARE(sound->channels, expected->channels);
        QCOMPARE(sound->samples, expected->samples);
    }
}

void TestDecodedSounds::anUnplayableImageHasNoSound()
{
    DecodedSounds sounds;
    const QByteArray noData("RIFF\x04\0\0\0WAVE", 12);
    QVERIFY(!sounds.find(noData));
    QVERIFY(!sounds.find(noData));
    QVERIFY(sounds.find(wave(102)));
}

void TestDecodedSounds::theLeastRecentlyPlayedImageMakesRoom()
{
    DecodedSounds sounds;
    const QByteArray base = wave(105); // 8-bit PCM: any first byte is a sample
    const QByteArray oldest = variant(base, 1);
    const QByteArray kept = variant(base, 2);
    const auto oldestSound = sounds.find(oldest);
    const auto keptSound = sounds.find(kept);
    for (std::size_t i = 2; i < DecodedSounds::capacity; ++i)
        QVERIFY(sounds.find(variant(base, char(10 + i))));
    QCOMPARE(sounds.find(kept).get(), keptSound.get()); // now the most recent
    QVERIFY(sounds.find(variant(base, 3)));             // one more than the cache holds
    QCOMPARE(sounds.find(kept).get(), keptSound.get());
    const auto decodedAgain = sounds.find(oldest);
    QVERIFY(decodedAgain && decodedAgain.get() != oldestSound.get());
    QCOMPARE(decodedAgain->samples, oldestSound->samples);
}

QTEST_MAIN(TestDecodedSounds)
#include "tst_decoded_sounds.moc"
