// SPDX-License-Identifier: GPL-3.0-or-later
// The decoded-sound cache: a WAVE image is decoded once, whatever copy of its bytes comes; and
// what it holds of each built-in sound, against a reference that sox decoded
// (decoded_sounds.sha256, made by make_decoded_sounds_table.py).

#include "RiffTools.h"
#include "media/DecodedSounds.h"
#include "platform/Resources.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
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

// The reference's checksums of each built-in sound's samples, by id: "SHA256  ID.s16" lines.
QMap<int, QByteArray> referenceChecksums()
{
    QFile table(QStringLiteral(DECODED_SOUNDS_TABLE));
    if (!table.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", DECODED_SOUNDS_TABLE);
    QMap<int, QByteArray> checksums;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2 && fields[1].endsWith(".s16"))
            checksums.insert(fields[1].chopped(4).toInt(), fields[0]);
    }
    return checksums;
}

QList<int> builtInSoundIds()
{
    QList<int> ids;
    for (const QString& name : QDir(QStringLiteral(":/WAVE")).entryList())
        ids.append(name.toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestDecodedSounds : public QObject {
    Q_OBJECT

private slots:
    void theSameBytesAreDecodedOnce();
    void eachImageHasItsOwnSound();
    void anUnplayableImageHasNoSound();
    void theLeastRecentlyPlayedImageMakesRoom();
    void theReferenceHasEachBuiltInSound();
    void eachBuiltInSoundDecodesAsTheReference_data();
    void eachBuiltInSoundDecodesAsTheReference();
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

void TestDecodedSounds::theReferenceHasEachBuiltInSound()
{
    QVERIFY(!builtInSoundIds().isEmpty());
    QCOMPARE(referenceChecksums().keys(), builtInSoundIds());
}

void TestDecodedSounds::eachBuiltInSoundDecodesAsTheReference_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("checksum");
    const QMap<int, QByteArray> checksums = referenceChecksums();
    for (auto row = checksums.cbegin(); row != checksums.cend(); ++row)
        QTest::addRow("%d", row.key()) << row.key() << row.value();
}

// Samples, length and all: a byte of a sound changed, or a reader off by a byte, sounds wrong.
void TestDecodedSounds::eachBuiltInSoundDecodesAsTheReference()
{
    QFETCH(int, id);
    QFETCH(QByteArray, checksum);
    DecodedSounds sounds;
    const auto sound = sounds.find(wave(id));
    QVERIFY(sound);
    QCOMPARE(QCryptographicHash::hash(sound->samples, QCryptographicHash::Sha256).toHex(), checksum);
}

QTEST_MAIN(TestDecodedSounds)
#include "tst_decoded_sounds.moc"
