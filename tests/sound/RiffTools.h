// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and editing RIFF/WAVE images in tests, independent of the reader under test.
// Assumes well-formed input: these build the fixtures, they are not under test.

#include "BuiltInSounds.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace riff {

inline quint32 u16(const QByteArray& b, qsizetype at)
{
    return quint32(uchar(b[at])) | (quint32(uchar(b[at + 1])) << 8);
}

inline quint32 u32(const QByteArray& b, qsizetype at) { return u16(b, at) | (u16(b, at + 2) << 16); }

inline QByteArray le16(quint32 v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xff);
    b[1] = char((v >> 8) & 0xff);
    return b;
}

inline QByteArray le32(quint32 v) { return le16(v & 0xffff) + le16(v >> 16); }

struct Chunk {
    QByteArray id;
    qsizetype header = 0; // offset of the chunk's id
    quint32 size = 0;
    qsizetype body() const { return header + 8; }
};

inline std::vector<Chunk> chunks(const QByteArray& wave)
{
    std::vector<Chunk> found;
    qsizetype at = 12;
    while (at + 8 <= wave.size()) {
        const quint32 size = u32(wave, at + 4);
        found.push_back({wave.mid(at, 4), at, size});
        at += 8 + size + (size & 1);
    }
    return found;
}

inline std::optional<Chunk> chunk(const QByteArray& wave, const QByteArray& id)
{
    for (const Chunk& c : chunks(wave)) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

inline QByteArray withFormSize(QByteArray wave)
{
    wave.replace(4, 4, le32(quint32(wave.size() - 8)));
    return wave;
}

inline QByteArray withU16(QByteArray wave, qsizetype at, quint32 v) { return wave.replace(at, 2, le16(v)); }

inline QByteArray withU32(QByteArray wave, qsizetype at, quint32 v) { return wave.replace(at, 4, le32(v)); }

// A field of the "fmt " chunk, by its offset in the chunk's body.
inline QByteArray withFormatU16(const QByteArray& wave, qsizetype field, quint32 v)
{
    return withU16(wave, chunk(wave, "fmt ")->body() + field, v);
}

inline QByteArray makeChunk(const QByteArray& id, const QByteArray& body)
{
    return id + le32(quint32(body.size())) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// Puts a chunk just before the chunk named before, and fixes the form size.
inline QByteArray withChunkBefore(const QByteArray& wave, const QByteArray& before, const QByteArray& newChunk)
{
    QByteArray edited = wave;
    edited.insert(chunk(wave, before)->header, newChunk);
    return withFormSize(edited);
}

// Gives a chunk another body, and fixes the form size.
inline QByteArray withBody(const QByteArray& wave, const QByteArray& id, const QByteArray& body)
{
    const Chunk c = *chunk(wave, id);
    QByteArray edited = wave;
    edited.replace(c.header, 8 + c.size + (c.size & 1), makeChunk(id, body));
    return withFormSize(edited);
}

inline QByteArray withoutChunk(const QByteArray& wave, const QByteArray& id)
{
    const Chunk c = *chunk(wave, id);
    QByteArray edited = wave;
    edited.remove(c.header, 8 + c.size + (c.size & 1));
    return withFormSize(edited);
}

// A 16-bit PCM image: a square wave of the given frames.
inline QByteArray pcm16Wave(int frames, int channels, int rate = sounds::kRate)
{
    QByteArray format = le16(1) + le16(quint32(channels)) + le32(quint32(rate)) + le32(quint32(rate * channels * 2))
                        + le16(quint32(channels * 2)) + le16(16);
    QByteArray data;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            data += le16((f / 20) % 2 ? 0x2000 : quint32(-0x2000) & 0xffff);
    }
    return withFormSize("RIFF" + le32(0) + "WAVE" + makeChunk("fmt ", format) + makeChunk("data", data));
}

} // namespace riff
