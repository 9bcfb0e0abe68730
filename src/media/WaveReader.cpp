// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/WaveReader.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace media {

namespace {

// Turns a WAVE image in memory into interleaved 16-bit samples. The RIFF chunks are walked first,
// and a layout is accepted only when its format fields agree with each other. The format and data
// chunks are then copied into a fresh image, which libsndfile decodes through callbacks over the
// byte array, and what it reports is compared with the layout before its samples are used. The
// read helpers check no bounds, so the size checks must stay ahead of the reads they cover.
constexpr quint16 formatPcm = 1;
constexpr quint16 formatMsAdpcm = 2;
constexpr int minimumRate = 1000;
constexpr int maximumRate = 192000;

// libsndfile decodes Microsoft ADPCM with the standard coefficient table whatever a file
// declares, so only files that declare exactly that table decode as their writer meant.
constexpr std::array<std::array<qint16, 2>, 7> standardAdpcmCoefficients{
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

// Little-endian reads from an image whose bounds the caller has checked.
quint16 u16At(const QByteArray& bytes, qsizetype offset)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + offset;
    // Low byte first: the bytes 0x22 0x56 give 0x5622, which is 22050.
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32At(const QByteArray& bytes, qsizetype offset)
{
    // Widened before the shift: a high half of 0x8000 or more would overflow a signed int.
    return quint32(u16At(bytes, offset)) | (quint32(u16At(bytes, offset + 2)) << 16);
}

bool idAt(const QByteArray& bytes, qsizetype offset, const char* id)
{
    return std::memcmp(bytes.constData() + offset, id, 4) == 0;
}

struct Chunk {
    qsizetype offset = 0; // of the body
    qsizetype size = 0;
};

struct Chunks {
    std::optional<Chunk> format;
    std::optional<Chunk> data;
    std::optional<Chunk> fact;
};

// The first "fmt ", "data" and "fact" chunks of the RIFF form; nullopt when the image is not
// a RIFF/WAVE form or a chunk reaches past the end of the form.
std::optional<Chunks> findChunks(const QByteArray& file)
{
    // The size is tested first, since idAt reads without a check.
    if (file.size() < 12 || !idAt(file, 0, "RIFF") || !idAt(file, 8, "WAVE"))
        return std::nullopt;
    // The size field leaves out the 8 bytes up to its own end: a 48-byte image holds 40. Bytes
    // after the form are ignored.
    const qsizetype formEnd = 8 + qsizetype(u32At(file, 4));
    if (formEnd > file.size())
        return std::nullopt;
    Chunks chunks;
    qsizetype position = 12;
    // A tail too short for a chunk header ends the walk. The difference is signed, so a padding
    // step past the end stops it too.
    while (formEnd - position >= 8) {
        const qsizetype body = position + 8;
        const qsizetype size = u32At(file, position + 4);
        // body is at most formEnd here, so the difference is never negative, and each chunk kept
        // lies inside the image.
        if (size > formEnd - body)
            return std::nullopt;
        const Chunk chunk{body, size};
        // The first of each kind wins; a repeated one is still checked against the end. A "fact"
        // too short for its 4-byte count is passed over, so the count can be read later without a
        // check.
        if (idAt(file, position, "fmt ") && !chunks.format)
            chunks.format = chunk;
        else if (idAt(file, position, "data") && !chunks.data)
            chunks.data = chunk;
        else if (idAt(file, position, "fact") && !chunks.fact && size >= 4)
            chunks.fact = chunk;
        // An odd body is followed by a padding byte that its size leaves out: 5 bytes at offset 20
        // put the next header at 26.
        position = body + size + (size & 1);
    }
    return chunks;
}

bool hasStandardAdpcmTable(const QByteArray& file, const Chunk& format)
{
    constexpr qsizetype tableCountOffset = 20;
    constexpr qsizetype tableOffset = 22;
    // The count and seven pairs need 22 + 4 * 7 = 50 bytes.
    if (format.size < tableOffset + qsizetype(4 * standardAdpcmCoefficients.size()))
        return false;
    if (u16At(file, format.offset + tableCountOffset) != standardAdpcmCoefficients.size())
        return false;
    for (std::size_t i = 0; i < standardAdpcmCoefficients.size(); ++i) {
        const qsizetype at = format.offset + tableOffset + 4 * qsizetype(i);
        // The cast restores the sign: -256 is stored as 0xff00, which reads as 65280 unsigned.
        if (qint16(u16At(file, at)) != standardAdpcmCoefficients[i][0]
            || qint16(u16At(file, at + 2)) != standardAdpcmCoefficients[i][1])
            return false;
    }
    return true;
}

// Needs a format body of at least 16 bytes, which the caller checks. For PCM the block must be
// exactly one frame: 4 bytes for 16-bit stereo.
std::optional<WaveEncoding> encodingOf(const QByteArray& file, const Chunk& format, int channels, int blockAlign)
{
    const quint16 tag = u16At(file, format.offset);
    const int bits = u16At(file, format.offset + 14);
    if (tag == formatPcm && (bits == 8 || bits == 16) && blockAlign == channels * bits / 8)
        return bits == 8 ? WaveEncoding::Pcm8Unsigned : WaveEncoding::Pcm16;
    // A block must be longer than its headers, and the 20 bytes cover the read at offset 18 below.
    if (tag != formatMsAdpcm || bits != 4 || blockAlign <= 7 * channels || format.size < 20)
        return std::nullopt;
    // Each block holds a header of 7 bytes per channel with two samples, then 4-bit samples.
    const int samplesPerBlock = 2 + (blockAlign - 7 * channels) * 2 / channels;
    // A mono block of 256 bytes holds 2 + 249 * 2 = 500 samples, a stereo block of 512 holds 2 +
    // 498 * 2 / 2 = 500 per channel. A file that declares another number is refused.
    if (u16At(file, format.offset + 18) != samplesPerBlock || !hasStandardAdpcmTable(file, format))
        return std::nullopt;
    return WaveEncoding::MsAdpcm;
}

// A read-only libsndfile virtual file over a byte array.
struct MemoryFile {
    // Only a reference: the array must outlive the open sound.
    const QByteArray& bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<MemoryFile*>(user)->bytes.size(); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
    const sf_count_t target = base + offset;
    // The end itself is a valid position. A refused seek leaves the position unchanged.
    if (target < 0 || target > file->bytes.size())
        return -1;
    file->position = target;
    return target;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t available = std::max<sf_count_t>(0, file->bytes.size() - file->position);
    // Cut to what is left, so a read at the end copies nothing and returns 0.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(destination, file->bytes.constData() + file->position, size_t(n));
    file->position += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

void appendU32(QByteArray& bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xff));
}

void appendChunk(QByteArray& image, const char* id, const QByteArray& file, qsizetype offset, qsizetype size)
{
    image.append(id, 4);
    appendU32(image, quint32(size));
    image.append(file.constData() + offset, size);
    // The padding byte stays out of the size written above, the same rule findChunks follows.
    if (size & 1)
        image.append('\0');
}

// A WAVE image of nothing but the format and the data, so that libsndfile decodes exactly
// the chunks this reader chose.
QByteArray minimalImage(const QByteArray& file, const WaveLayout& layout)
{
    // The explicit length keeps the zero bytes, which would otherwise end the string after "RIFF".
    // They are overwritten once the final size is known.
    QByteArray image("RIFF\0\0\0\0WAVE", 12);
    appendChunk(image, "fmt ", file, layout.formatOffset, layout.formatSize);
    appendChunk(image, "data", file, layout.dataOffset, layout.dataSize);
    const quint32 formSize = quint32(image.size() - 8);
    for (int i = 0; i < 4; ++i)
        image[4 + i] = char((formSize >> (8 * i)) & 0xff);
    return image;
}

int libsndfileSubtype(WaveEncoding encoding)
{
    switch (encoding) {
    case WaveEncoding::Pcm8Unsigned:
        return SF_FORMAT_PCM_U8;
    case WaveEncoding::Pcm16:
        return SF_FORMAT_PCM_16;
    case WaveEncoding::MsAdpcm:
        return SF_FORMAT_MS_ADPCM;
    }
    return 0;
}

// All frames libsndfile decodes from the image; for ADPCM that includes the padding of the
// last block.
std::optional<DecodedSound> decodeWithLibsndfile(const QByteArray& image, const WaveLayout& layout)
{
    MemoryFile memory{image};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sound)
        return std::nullopt;
    std::optional<DecodedSound> decoded;
    // The buffer is sized by the layout's channels while libsndfile writes info.channels samples
    // per frame, so a mismatch must not get past here.
    if (info.channels == layout.channels && info.samplerate == layout.sampleRate
        && (info.format & SF_FORMAT_SUBMASK) == libsndfileSubtype(layout.encoding) && info.frames > 0) {
        QByteArray samples(qsizetype(info.frames) * layout.channels * 2, Qt::Uninitialized);
        const sf_count_t read = sf_readf_short(sound, reinterpret_cast<short*>(samples.data()), info.frames);
        if (read > 0) {
            // After a short read the rest of the buffer is uninitialized, so it is cut off.
            samples.truncate(qsizetype(read) * layout.channels * 2);
            decoded = DecodedSound{layout.sampleRate, layout.channels, samples};
        }
    }
    sf_close(sound);
    return decoded;
}

} // namespace

std::optional<WaveLayout> readWaveLayout(const QByteArray& file)
{
    const std::optional<Chunks> chunks = findChunks(file);
    // 16 bytes hold every field read here and the first ones encodingOf reads.
    if (!chunks || !chunks->format || !chunks->data || chunks->format->size < 16)
        return std::nullopt;
    const Chunk& format = *chunks->format;
    WaveLayout layout;
    layout.channels = u16At(file, format.offset + 2);
    const quint32 rate = u32At(file, format.offset + 4);
    layout.blockAlign = u16At(file, format.offset + 12);
    // The rate is compared while still unsigned, so a huge value cannot turn negative in the cast
    // to int.
    if (layout.channels < 1 || layout.channels > 2 || rate < minimumRate || rate > maximumRate)
        return std::nullopt;
    layout.sampleRate = int(rate);
    const std::optional<WaveEncoding> encoding = encodingOf(file, format, layout.channels, layout.blockAlign);
    // At least one whole block is needed. blockAlign is above zero for each accepted encoding, so
    // empty data is refused too.
    if (!encoding || chunks->data->size < layout.blockAlign)
        return std::nullopt;
    layout.encoding = *encoding;
    layout.formatOffset = format.offset;
    layout.formatSize = format.size;
    layout.dataOffset = chunks->data->offset;
    layout.dataSize = chunks->data->size;
    if (chunks->fact)
        layout.factFrames = u32At(file, chunks->fact->offset);
    return layout;
}

std::optional<DecodedSound> decodeWave(const QByteArray& file)
{
    const std::optional<WaveLayout> layout = readWaveLayout(file);
    if (!layout)
        return std::nullopt;
    std::optional<DecodedSound> decoded = decodeWithLibsndfile(minimalImage(file, *layout), *layout);
    if (!decoded)
        return std::nullopt;
    // The decoder returns whole blocks; the last one is padded beyond the sound's end.
    if (layout->encoding == WaveEncoding::MsAdpcm && layout->factFrames) {
        if (*layout->factFrames == 0)
            return std::nullopt;
        // Two mono blocks of 500 samples give 1000 frames; a count of 900 keeps 900 * 1 * 2 = 1800
        // bytes. A count above the decoded frames changes nothing.
        if (*layout->factFrames < quint64(decoded->frames()))
            decoded->samples.truncate(qsizetype(*layout->factFrames) * decoded->channels * 2);
    }
    return decoded;
}

} // namespace media
