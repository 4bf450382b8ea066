#include "TGAPicture.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr qint64 kHeaderSize = 18;

quint32 le16(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | (quint32(quint8(b[at + 1])) << 8);
}

// Reads at most `limit` bytes: never more than a file still holds, and from a stream in pieces
// as they arrive, so that what a header claims costs no memory that the data does not fill.
QByteArray readAtMost(QIODevice &device, qint64 limit)
{
    if (!device.isSequential())
        return device.read(std::min(limit, std::max<qint64>(0, device.bytesAvailable())));
    constexpr qint64 kPiece = 1 << 20;
    QByteArray data;
    while (data.size() < limit) {
        const QByteArray piece = device.read(std::min(kPiece, limit - data.size()));
        if (piece.isEmpty())
            break;
        data += piece;
    }
    return data;
}

} // namespace

qint32 TGAPicture::LoadFile(const QString &path, bool dropAlpha)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kCannotOpen;
    return Load(file, dropAlpha);
}

qint32 TGAPicture::Load(QIODevice &device, bool dropAlpha)
{
    const QByteArray header = device.read(kHeaderSize);
    if (header.size() != kHeaderSize)
        return kCannotRead;

    const int imageType = quint8(header[2]);
    if (imageType != 2 && imageType != 10)
        return kBadType;

    const int depth = quint8(header[16]);
    mWidth = qint32(le16(header, 12));
    mHeight = qint32(le16(header, 14));
    mBytesPerPixel = depth / 8;
    mFlipVertical = (quint8(header[17]) & 0x20) == 0;
    mFlipHorizontal = (quint8(header[17]) & 0x10) != 0;
    // Only whole 24- and 32-bit pixels are read: a depth such as 25 is not a stored 24.
    if (mWidth < 1 || mHeight < 1 || (depth != 24 && depth != 32))
        return kBadSize;
    if (qint64(mWidth) * mHeight * mBytesPerPixel > kMaxPixelBytes)
        return kBadSize;

    // The image ID field, then a colour map (entries rounded up to whole bytes).
    qint64 skip = quint8(header[0]);
    if (quint8(header[1]) == 1)
        skip += (qint64(le16(header, 5)) * quint8(header[7]) + 7) / 8;
    if (skip > 0 && device.skip(skip) != skip)
        return kCannotRead;

    mData.clear();
    return imageType == 2 ? LoadUncompressedTGA(device, dropAlpha)
                          : LoadCompressedTGA(device, dropAlpha);
}

qint32 TGAPicture::LoadUncompressedTGA(QIODevice &device, bool dropAlpha)
{
    const qint64 stored = mBytesPerPixel;
    const qint64 size = qint64(mWidth) * mHeight * stored;
    // A file too short for its pixels is refused before anything is read.
    if (!device.isSequential() && device.bytesAvailable() < size)
        return kCannotRead;
    QByteArray data = readAtMost(device, size);
    if (data.size() != size)
        return kCannotRead;

    if (dropAlpha && stored == 4) {
        // Blue, green and red of each pixel, moved down over the alpha bytes.
        char *d = data.data();
        for (qint64 from = 0, to = 0; from < size; from += 4, to += 3) {
            d[to] = d[from];
            d[to + 1] = d[from + 1];
            d[to + 2] = d[from + 2];
        }
        data.truncate(size / 4 * 3);
        data.squeeze();
        mBytesPerPixel = 3;
    }
    mData = std::move(data);
    mInRGBOrder = false;
    return kLoaded;
}

qint32 TGAPicture::LoadCompressedTGA(QIODevice &device, bool dropAlpha)
{
    // No packet stream longer than one raw byte per pixel plus one header per pixel is needed;
    // what follows (a footer, an extension area) is not read. Each packet of 1 + stored bytes
    // gives at most 128 pixels: a file that cannot fill the picture is refused before anything
    // is read.
    const qint64 pixels = qint64(mWidth) * mHeight;
    const qint64 stored = mBytesPerPixel;
    const auto canFill = [&](qint64 bytes) { return bytes / (stored + 1) * 128 + 128 >= pixels; };
    if (!device.isSequential() && !canFill(device.bytesAvailable()))
        return kCannotRead;
    const QByteArray data = readAtMost(device, pixels * (stored + 1));
    if (!canFill(data.size()))
        return kCannotRead;

    const bool full = stored == 4 ? LoadCompressed32BitData(data, dropAlpha)
                                  : LoadCompressed24BitData(data);
    if (!full) {
        mData.clear();
        return kCannotRead;
    }
    mInRGBOrder = true;
    return kLoaded;
}

bool TGAPicture::LoadCompressed24BitData(const QByteArray &data)
{
    return decodeRunLength(data, 3, false);
}

bool TGAPicture::LoadCompressed32BitData(const QByteArray &data, bool dropAlpha)
{
    if (dropAlpha)
        mBytesPerPixel = 3;
    return decodeRunLength(data, 4, !dropAlpha);
}

bool TGAPicture::decodeRunLength(const QByteArray &data, qint32 storedBytes, bool keepAlpha)
{
    const qint64 out = mBytesPerPixel;
    const qint64 total = qint64(mWidth) * mHeight * out;
    mData = QByteArray(total, '\0');
    char *dst = mData.data();
    const char *src = data.constData();
    const qint64 size = data.size();
    qint64 i = 0;
    qint64 o = 0;

    auto put = [&](qint64 at) {
        dst[o] = src[at + 2];
        dst[o + 1] = src[at + 1];
        dst[o + 2] = src[at];
        if (keepAlpha)
            dst[o + 3] = src[at + 3];
        o += out;
    };

    while (i < size && o < total) {
        const int h = quint8(src[i++]);
        const qint64 count = (h & 0x7F) + 1;
        if (h < 128) {
            for (qint64 k = 0; k < count && o < total; ++k) {
                if (i + storedBytes > size)
                    return false;
                put(i);
                i += storedBytes;
            }
        } else {
            if (i + storedBytes > size)
                return false;
            for (qint64 k = 0; k < count && o < total; ++k)
                put(i);
            i += storedBytes;
        }
    }
    return o == total;
}

void TGAPicture::SwapRedAndBlueBytes()
{
    if (mBytesPerPixel >= 3) {
        char *d = mData.data();
        for (qsizetype p = 0; p + 2 < mData.size(); p += mBytesPerPixel)
            std::swap(d[p], d[p + 2]);
    }
    mInRGBOrder = !mInRGBOrder;
}

QColor TGAPicture::Pixel(qint32 x, qint32 y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || mBytesPerPixel < 3)
        return QColor(0, 0, 0);
    const qint64 row = mFlipVertical ? mHeight - 1 - y : y;
    const qint64 column = mFlipHorizontal ? mWidth - 1 - x : x;
    const qint64 at = (row * mWidth + column) * mBytesPerPixel;
    if (at + 2 >= mData.size())
        return QColor(0, 0, 0);
    const int b0 = quint8(mData[at]);
    const int b1 = quint8(mData[at + 1]);
    const int b2 = quint8(mData[at + 2]);
    return mInRGBOrder ? QColor(b0, b1, b2) : QColor(b2, b1, b0);
}

QByteArray TGAPicture::GetBGRMemoryBlock() const
{
    if (!mInRGBOrder)
        return mData;
    return HasAlphaChannel() ? Get32BitBGRMemoryBlock() : Get24BitBGRMemoryBlock();
}

QByteArray TGAPicture::Get24BitBGRMemoryBlock() const
{
    return mInRGBOrder ? swappedCopy(3) : mData;
}

QByteArray TGAPicture::Get32BitBGRMemoryBlock() const
{
    return mInRGBOrder ? swappedCopy(4) : mData;
}

QByteArray TGAPicture::swappedCopy(qint32 step) const
{
    QByteArray copy = mData;
    char *d = copy.data();
    for (qsizetype p = 0; p + 2 < copy.size(); p += step)
        std::swap(d[p], d[p + 2]);
    return copy;
}
