#include "PDFImageXObject.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "PDFBufferedStringWriter.h"

#include "PDFPageContentObject.h"
#include "PDFDocumentException.h"
#include "PDFUtil.h"

PDFImageXObject::PDFImageXObject(PDFImagePtr image, qint32 width, qint32 height)
    : mImage(std::move(image)), mWidth(width), mHeight(height)
{
}

namespace {

// Frame markers: SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
bool isFrameMarker(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// How many restarts the decoder makes in a scan (`scan` is where its header's body begins):
// one after every `interval` MCUs but the last. Its MCUs are the frame's, or with one component
// that component's 8 x 8 blocks. The component is the first of the frame's first four with the
// scan's id, as the decoder takes it where a frame repeats an id; one the frame lacks the decoder
// stops on. (With several components in a scan the MCUs do not depend on which ones they are.)
qint64 restartsInScan(const QByteArray &data, qsizetype frame, qsizetype scan, qint32 interval)
{
    const auto byte = [&](qsizetype at) { return quint8(data[at]); };
    const qint64 height = (qint64(byte(frame + 1)) << 8) | byte(frame + 2);
    const qint64 width = (qint64(byte(frame + 3)) << 8) | byte(frame + 4);
    const qint32 components = byte(frame + 5);
    qint64 maxH = 1, maxV = 1, h = 0, v = 0;
    bool found = false;
    for (qint32 c = 0; c < components; ++c) {
        const quint8 factors = byte(frame + 7 + 3 * c);
        maxH = qMax<qint64>(maxH, factors >> 4);
        maxV = qMax<qint64>(maxV, factors & 0x0F);
        if (!found && c < 4 && byte(frame + 6 + 3 * c) == byte(scan + 1)) {
            found = true;
            h = factors >> 4;
            v = factors & 0x0F;
        }
    }
    const auto up = [](qint64 a, qint64 b) { return (a + b - 1) / b; };
    qint64 mcus = up(width, 8 * maxH) * up(height, 8 * maxV);
    if (byte(scan) == 1)
        mcus = up(width * h, 8 * maxH) * up(height * v, 8 * maxV);
    return interval > 0 && mcus > 0 ? up(mcus, interval) - 1 : 0;
}

// The code of the next marker from `at`, which it leaves after the code, or -1 where the data
// ends first. The decoder passes over other bytes (entropy-coded data, 0xFF 0x00 in it and
// stray bytes between segments) and over 0xFF fill bytes before a marker's code.
int nextMarker(const QByteArray &data, qsizetype &at)
{
    const qsizetype size = data.size();
    const char *bytes = data.constData();
    int code = 0;
    do {
        while (at < size && quint8(bytes[at]) != 0xFF)
            ++at;
        while (at < size && quint8(bytes[at]) == 0xFF)
            ++at;
        if (at >= size)
            return -1;
        code = quint8(bytes[at++]);
    } while (code == 0x00);
    return code;
}

// A scan's entropy-coded data from `at`, where its header ends, as the decoder follows it
// through its `restarts`: at each it takes the next marker (or one it met in the data before),
// passes over markers it does not know (below 0xC0) and restart markers one or two numbers
// before the one it expects, and stops at the one it expects or one further off (taken as it),
// at one of the next two (kept for the coming restarts) or at any other marker (which ends the
// scan). The codes it passes over become stuffed zeros in `standIn`, a copy of the data.
// Leaves `at` where the decoder reads on after the scan, as between segments (stopping on a
// marker it does not know); false where the data ends first.
bool followRestarts(const QByteArray &data, qsizetype &at, qint64 restarts, char *standIn)
{
    for (qint64 restart = 0; restart < restarts; ++restart) {
        const int expected = int(restart & 7); // the number of the restart marker
        while (true) {
            const int code = nextMarker(data, at);
            if (code < 0)
                return false;
            if (code < 0xC0) {
                standIn[at - 1] = 0;
                continue;
            }
            if (code < 0xD0 || code > 0xD7) {
                at -= 2; // the scan ends here: read again after it
                return true;
            }
            const int ahead = (code - 0xD0 - expected) & 7;
            if (ahead == 1 || ahead == 2) {
                at -= 2; // kept for a coming restart
                break;
            }
            if (ahead != 7 && ahead != 6)
                break; // the one expected, or taken as it
        }
    }
    return true;
}

// The walk over the data's markers: whether it is one whole picture of the image's size and
// components, which the decoder does not ask (it pads data cut short and knows nothing of the
// image). It follows the segments and restarts as the decoder does and leaves every other
// judgement to it. It gives where the frame's precision, height and width begin in `frameBody`,
// and turns the marker codes in scan data that the decoder passes over at a restart into
// stuffed zeros in `standIn`, which holds a copy of the data.
QString layoutProblem(const QByteArray &data, qint32 width, qint32 height, qint32 components, qsizetype &frameBody,
                      char *standIn)
{
    const QString damaged = QStringLiteral("The JPEG data is cut short or damaged.");
    const qsizetype size = data.size();
    const auto byte = [&](qsizetype at) { return quint8(data[at]); };
    const auto u16 = [&](qsizetype at) { return (qint32(byte(at)) << 8) | byte(at + 1); };
    if (size < 2 || byte(0) != 0xFF || byte(1) != 0xD8)
        return damaged;
    bool frame = false;
    qint32 precision = 0, frameHeight = 0, frameWidth = 0, frameComponents = 0;
    qint32 scans = 0;
    qint32 restartInterval = 0;
    qsizetype at = 2;
    while (true) {
        const int code = nextMarker(data, at);
        if (code < 0)
            return damaged;
        if (code == 0xD9)
            break; // end of image
        if (code == 0xD8)
            return damaged; // a second start of image
        if (code < 0xC0 || (code >= 0xD0 && code <= 0xD7))
            continue; // markers without a segment (the decoder stops on those it does not know)
        if (at + 2 > size)
            return damaged;
        // A length below 2 gives an empty segment: the decoder reads on after the length (and
        // stops where the segment cannot be empty).
        const qsizetype length = qMax(u16(at), 2);
        if (length > size - at)
            return damaged;
        const qsizetype body = at + 2;
        const qsizetype bodyLength = length - 2;
        at += length;
        if (isFrameMarker(code)) {
            // Precision, height, width, then three bytes for each component.
            if (frame || bodyLength < 6)
                return damaged;
            precision = byte(body);
            frameHeight = u16(body + 1);
            frameWidth = u16(body + 3);
            frameComponents = byte(body + 5);
            if (bodyLength != 6 + 3 * qsizetype(frameComponents))
                return damaged;
            frame = true;
            frameBody = body;
            continue;
        }
        if (code == 0xDD && bodyLength == 2)
            restartInterval = u16(body);
        if (code != 0xDA)
            continue;
        // A scan: its header (1 to 4 components, two bytes each, then three bytes) belongs
        // after the frame.
        if (!frame || bodyLength < 1)
            return damaged;
        const qint32 scanComponents = byte(body);
        if (scanComponents < 1 || scanComponents > 4 || bodyLength != 1 + 2 * qsizetype(scanComponents) + 3)
            return damaged;
        ++scans;
        if (!followRestarts(data, at, restartsInScan(data, frameBody, body, restartInterval), standIn))
            return damaged;
    }
    if (!frame || scans == 0)
        return QStringLiteral("The JPEG data holds no picture: it ends before a frame and a scan.");
    if (frameWidth != width || frameHeight != height || frameComponents != components || precision != 8)
        return QStringLiteral("A JPEG picture of %1 x %2 pixels with %3 components of %4 bits cannot be written as "
                              "an image of %5 x %6 pixels with %7 components of 8 bits.")
            .arg(frameWidth)
            .arg(frameHeight)
            .arg(frameComponents)
            .arg(precision)
            .arg(width)
            .arg(height)
            .arg(components);
    return QString();
}

// libjpeg reports an error by calling error_exit, which must not return: it jumps back to the
// setjmp in runDecoder(), across libjpeg's own frames only.
struct DecoderErrors
{
    jpeg_error_mgr manager; // first: the decoder's pointer to it points to the whole
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

// A decoder, its errors and its input. Nothing here has a destructor.
struct Decoder
{
    jpeg_decompress_struct info;
    DecoderErrors errors;
    const unsigned char *bytes;
    unsigned long size;
    bool whole; // the whole decompression, or the header alone
    bool arithmetic; // the header read gives arithmetic coding
};

void stopDecoding(j_common_ptr info)
{
    auto *errors = reinterpret_cast<DecoderErrors *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

// Warnings (stray bytes, damaged entropy-coded data) and trace messages: readers show such data.
void passOver(j_common_ptr, int) {}

// The decoder's memory for whole-picture buffers. The stand-in's one pixel needs next to none;
// should a whole picture's coefficients be asked for, the decoder stops (this libjpeg has no
// temporary files to spill to: beyond the limit it fails).
constexpr long kDecoderMemory = 16L * 1024 * 1024;

// Runs the decoder; false when it stopped, with its message in decoder.errors. Between the
// setjmp and a jump back only libjpeg runs, and this function keeps nothing of its own.
bool runDecoder(Decoder &decoder)
{
    if (setjmp(decoder.errors.back) != 0)
        return false;
    jpeg_create_decompress(&decoder.info);
    decoder.info.mem->max_memory_to_use = kDecoderMemory;
    jpeg_mem_src(&decoder.info, decoder.bytes, decoder.size);
    jpeg_read_header(&decoder.info, TRUE);
    decoder.arithmetic = decoder.info.arith_code;
    if (!decoder.whole)
        return true;
    jpeg_start_decompress(&decoder.info);
    JSAMPARRAY row = (*decoder.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder.info), JPOOL_IMAGE,
                                                       decoder.info.output_width * decoder.info.output_components, 1);
    while (decoder.info.output_scanline < decoder.info.output_height && jpeg_read_scanlines(&decoder.info, row, 1) == 1) {
    }
    jpeg_finish_decompress(&decoder.info);
    return true;
}

// What libjpeg stops on in `data`, in its own words, or an empty text. `arithmetic` tells
// whether the header gives arithmetic coding.
QString decoderProblem(const QByteArray &data, bool whole, bool &arithmetic)
{
    Decoder decoder{};
    decoder.info.err = jpeg_std_error(&decoder.errors.manager);
    decoder.errors.manager.error_exit = stopDecoding;
    decoder.errors.manager.emit_message = passOver;
    decoder.bytes = reinterpret_cast<const unsigned char *>(data.constData());
    decoder.size = static_cast<unsigned long>(data.size());
    decoder.whole = whole;
    const bool decoded = runDecoder(decoder);
    jpeg_destroy_decompress(&decoder.info);
    arithmetic = decoder.arithmetic;
    if (decoded)
        return QString();
    QString message = QString::fromLatin1(decoder.errors.message).trimmed();
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return QStringLiteral("The JPEG data cannot be decoded: %1").arg(message);
}

} // namespace

QString PDFImageXObject::JPEGProblem(const QByteArray &data, qint32 width, qint32 height, qint32 components)
{
    // The stand-in for the decoder's whole decompression (below): a copy of the data, in which
    // the walk marks what the decoder passes over.
    QByteArray standIn = data;
    qsizetype frameBody = 0;
    if (const QString problem = layoutProblem(data, width, height, components, frameBody, standIn.data());
        !problem.isEmpty())
        return problem;
    // The header as it is: the frame's type, size (at most 65,500 pixels a side) and sampling
    // factors, the first scan's components.
    bool arithmetic = false;
    if (const QString problem = decoderProblem(data, false, arithmetic); !problem.isEmpty())
        return problem;
    // Arithmetic-coded data (frame types SOF9 and SOF10) libjpeg decodes, but Ghostscript
    // draws such a picture in part, wrong or white.
    if (arithmetic)
        return QStringLiteral("The JPEG data is arithmetic-coded, and some PDF readers draw nothing of it; "
                              "Huffman-coded JPEG is what readers draw.");
    // Then the whole decompression of a stand-in: the same bytes with a frame of one pixel. Its
    // decoder meets every table, scan header and marker the data holds up to the end-of-image
    // marker, as the decoder of a reader that decodes to the end does, and decodes the few
    // blocks of the one pixel. Decoding the data itself would find nothing more (of damaged
    // entropy-coded data libjpeg only warns) but would cost time in proportion to the frame's
    // area (a 65,500 x 65,500 frame has 67 million blocks, padded one by one when the data is
    // short: over a second, over ten with arithmetic coding) and, for data of several scans,
    // memory for the whole picture's coefficients (gigabytes).
    // Of one pixel, the stand-in's scans end before their first restart: the marker codes in
    // scan data that the decoder passes over at a restart are stuffed zeros in it.
    char *frameSize = standIn.data() + frameBody + 1; // height, then width
    frameSize[0] = 0;
    frameSize[1] = 1;
    frameSize[2] = 0;
    frameSize[3] = 1;
    return decoderProblem(standIn, true, arithmetic);
}

QByteArray PDFImageXObject::GetPDFCode()
{
    PDFBufferedStringWriter text;
    WritePDFCode(text);
    return text.DataString();
}

qint64 PDFImageXObject::WritePDFCode(Writeable &out)
{
    if (!mImage)
        throw PDFDocumentException(QStringLiteral("An image object has no image."), PDFDocumentException::UnwritableImage);

    const qint32 format = mImage->ImageFormat();
    QByteArray filter;
    if (format == 1)
        filter = "/Filter /DCTDecode ";
    else if (format != 0)
        throw PDFDocumentException(
            QStringLiteral("Invalid image format %1.").arg(QString::fromLatin1(PDFUtil::FStr(format, 3))), PDFDocumentException::UnwritableImage);

    const auto *content = dynamic_cast<const PDFPageContentObject *>(mImage.get());
    const qint32 space = content ? content->ColorSpace() : 0;
    QByteArray colorSpace;
    if (space == 0)
        colorSpace = "DeviceRGB";
    else if (space == 1)
        colorSpace = "DeviceCMYK";
    else
        throw PDFDocumentException(
            QStringLiteral("Invalid colorspace %1.").arg(QString::fromLatin1(PDFUtil::FStr(space, 3))), PDFDocumentException::UnwritableColourSpace);

    // No reader can show an image without pixels, raw samples that stop short, or data under
    // the DCT filter that is not one whole JPEG picture of the image's size and colour space:
    // such an image is an error, not a broken file.
    if (mWidth <= 0 || mHeight <= 0)
        throw PDFDocumentException(QStringLiteral("An image of %1 x %2 pixels cannot be written.")
                                       .arg(mWidth)
                                       .arg(mHeight),
                                   PDFDocumentException::UnwritableImage);
    const QByteArray data = mImage->_ImageData();
    if (format == 0) {
        const qint64 needed = qint64(mWidth) * mHeight * (space == 1 ? 4 : 3);
        if (data.size() < needed)
            throw PDFDocumentException(
                QStringLiteral("The image data holds %1 bytes, but %2 x %3 pixels need %4.")
                    .arg(data.size())
                    .arg(mWidth)
                    .arg(mHeight)
                    .arg(needed),
                PDFDocumentException::UnwritableImage);
    } else if (!data.startsWith("\xFF\xD8\xFF")) {
        throw PDFDocumentException(QStringLiteral("The image data is not a JPEG file."), PDFDocumentException::UnwritableImage);
    } else if (const QString problem = JPEGProblem(data, mWidth, mHeight, space == 1 ? 4 : 3); !problem.isEmpty()) {
        throw PDFDocumentException(problem, PDFDocumentException::UnwritableImage);
    }
    const QByteArray lf = PDFUtil::kLF();
    const QByteArray head = PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /XObject /Subtype /Image /Width "
        + PDFUtil::FStr(mWidth, 3) + " /Height " + PDFUtil::FStr(mHeight, 3) + " /ColorSpace /" + colorSpace
        + " /BitsPerComponent 8 " + filter + "/Length " + PDFUtil::FStr(double(data.size()), 3) + " >>" + lf
        + "stream" + lf;
    const QByteArray tail = lf + "endstream" + lf + "endobj" + lf;
    out.Write(head);
    out.Write(data);
    out.Write(tail);
    return head.size() + data.size() + tail.size();
}

void PDFImageXObject::ClearReferences()
{
    if (mImage) {
        PDFImagePtr image = std::move(mImage); // dropped even if the image's clean-up throws
        mImage.reset();
        if (auto *content = dynamic_cast<PDFPageContentObject *>(image.get()))
            content->_ClearReferences();
    }
}

bool PDFImageXObject::DoesMatch(const PDFXObject &other) const
{
    const auto *o = dynamic_cast<const PDFImageXObject *>(&other);
    if (!o || o->mWidth != mWidth || o->mHeight != mHeight)
        return false;
    if (!mImage && !o->mImage)
        return true;
    if (mImage && o->mImage)
        return mImage->_Matches(*o->mImage);
    return false;
}
