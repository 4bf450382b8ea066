// The peak memory of writing large pictures into a PDF file: a 10000 x 10000 picture placed as
// raw samples, and an 8192 x 8192 run-length TGA picture read and placed. Each case runs in a
// fresh process of this program, so its peak resident size is its own. Prints the size of the
// picture, of its samples, and the peak, in MiB.
//   bench_pictures            runs both cases
//   bench_pictures raw|tga    runs one case in this process

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include <sys/resource.h>

#include "PDFDocument.h"
#include "PDFPage.h"
#include "PDFPictureImage.h"

namespace {

constexpr int kRawSide = 10000;
constexpr int kTGASide = 8192;

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// An 8192 x 8192 24-bit run-length TGA file: each row one run of 128 pixels after another, in
// colours that change from row to row.
bool writeTGA(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray header(18, '\0');
    header[2] = 10;
    header[12] = char(kTGASide & 0xFF);
    header[13] = char(kTGASide >> 8);
    header[14] = char(kTGASide & 0xFF);
    header[15] = char(kTGASide >> 8);
    header[16] = 24;
    header[17] = 0x20;
    file.write(header);
    QByteArray row;
    for (int y = 0; y < kTGASide; ++y) {
        row.clear();
        for (int x = 0; x < kTGASide; x += 128)
            row.append(char(0xFF)).append(char(y)).append(char(x >> 5)).append(char(y >> 5));
        file.write(row);
    }
    return file.error() == QFileDevice::NoError;
}

int runCase(const QString &which, const QString &folder)
{
    auto image = std::make_shared<PDFPictureImage>(nullptr, 0, 0, 0, 0);
    if (which == QLatin1String("raw")) {
        auto picture = std::make_shared<QImage>(kRawSide, kRawSide, QImage::Format_RGB32);
        if (picture->isNull())
            return 2;
        for (int y = 0; y < kRawSide; ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture->scanLine(y));
            for (int x = 0; x < kRawSide; ++x)
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        image->Image = std::move(picture);
    } else {
        const QString tga = folder + QStringLiteral("/big.tga");
        if (!writeTGA(tga) || image->LoadTGA(tga) != 0)
            return 2;
    }
    const double pictureMiB = double(image->Image->sizeInBytes()) / (1024.0 * 1024.0);
    const double samplesMiB = double(image->Image->width()) * image->Image->height() * 3 / (1024.0 * 1024.0);
    const double before = peakMiB();
    {
        PDFDocument document;
        auto page = std::make_shared<PDFPage>();
        page->Append(image);
        document.AppendPage(page);
        image.reset();
        if (!document.SavePDF(folder + QStringLiteral("/big.pdf")))
            return 3;
    }
    std::printf("%-4s picture %7.1f MiB, samples %7.1f MiB, peak before writing %7.1f MiB, "
                "peak %7.1f MiB, file %7.1f MiB\n",
                qPrintable(which), pictureMiB, samplesMiB, before, peakMiB(),
                double(QFileInfo(folder + QStringLiteral("/big.pdf")).size()) / (1024.0 * 1024.0));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QStringList args = app.arguments();
    if (args.size() > 1)
        return runCase(args.at(1), folder.path());
    int result = 0;
    for (const char *which : {"raw", "tga"}) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(app.applicationFilePath(), {QString::fromLatin1(which)});
        process.waitForFinished(-1);
        if (process.exitCode() != 0) {
            std::printf("%s: failed (%d)\n", which, process.exitCode());
            result = 1;
        }
    }
    return result;
}
