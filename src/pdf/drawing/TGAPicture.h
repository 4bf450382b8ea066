#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class QIODevice;

// A Truevision TGA picture (true colour, 24 or 32 bits per pixel, uncompressed or run-length
// encoded) read into memory. After a successful load the data holds Height() rows of Width()
// pixels in the file's row order, with no gaps; each pixel has its three colour bytes in the
// order InRGBOrder() names, then the alpha byte when HasAlphaChannel().
//
// The file is outside data: every read is checked, run-length packets never write past the
// picture or read past the data, a picture whose pixels would take more than kMaxPixelBytes is
// refused before anything is allocated, and so is one that the rest of the file cannot hold:
// no more is read than the file holds, so a short file costs no more than its own size.
class TGAPicture
{
public:
    // Results of LoadFile and Load.
    static constexpr qint32 kLoaded = 0;
    static constexpr qint32 kCannotOpen = 1;  // the file cannot be opened for reading
    static constexpr qint32 kCannotRead = 2;  // header or image data missing or cut short
    static constexpr qint32 kBadType = 3;     // image type other than 2 or 10
    static constexpr qint32 kBadSize = 4;     // no pixels, a depth other than 24 or 32 bits,
                                              // or more pixel bytes than kMaxPixelBytes
    // 256 MiB: an 8192 x 8192 picture with alpha.
    static constexpr qint64 kMaxPixelBytes = qint64(256) * 1024 * 1024;

    TGAPicture() = default;

    qint32 Width() const { return mWidth; }
    qint32 Height() const { return mHeight; }
    // Reads the file. dropAlpha turns a 32-bit picture into 3 bytes per pixel.
    qint32 LoadFile(const QString &path, bool dropAlpha);
    // Reads a picture from a device open for reading, positioned at the start of the header.
    qint32 Load(QIODevice &device, bool dropAlpha);
    bool HasAlphaChannel() const { return mBytesPerPixel == 4; }
    // Exchanges the first and third byte of every pixel and turns InRGBOrder() over.
    void SwapRedAndBlueBytes();
    bool InRGBOrder() const { return mInRGBOrder; }
    // True when the rows are stored bottom to top.
    bool FlipVertical() const { return mFlipVertical; }
    // True when the pixels of each row are stored right to left.
    bool FlipHorizontal() const { return mFlipHorizontal; }
    // The colour at column x counted from the left, row y counted from the top, as seen; black outside the picture.
    QColor Pixel(qint32 x, qint32 y) const;
    // The pixel data.
    const QByteArray &Data() const { return mData; }

protected:
    qint32 LoadUncompressedTGA(QIODevice &device, bool dropAlpha);
    qint32 LoadCompressedTGA(QIODevice &device, bool dropAlpha);
    // Each decodes run-length packets into the pixel data (red, green, blue order); false when
    // the data ends before the picture is full.
    bool LoadCompressed24BitData(const QByteArray &data);
    bool LoadCompressed32BitData(const QByteArray &data, bool dropAlpha);
    // The pixel data with the colour bytes in blue, green, red order.
    QByteArray GetBGRMemoryBlock() const;
    QByteArray Get24BitBGRMemoryBlock() const;
    QByteArray Get32BitBGRMemoryBlock() const;

    QByteArray mData;
    qint32 mWidth = 0;
    qint32 mHeight = 0;
    qint32 mBytesPerPixel = 0;
    bool mInRGBOrder = false;
    bool mFlipVertical = false;
    bool mFlipHorizontal = false;

private:
    bool decodeRunLength(const QByteArray &data, qint32 storedBytes, bool keepAlpha);
    QByteArray swappedCopy(qint32 step) const;
};
