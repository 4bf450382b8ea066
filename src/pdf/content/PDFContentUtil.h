#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

#include "PDFMatrix.h"
#include "PDFUtil.h"
#include "PDFVector.h"

class PDFGraphicsState;

// The content-model share of the PDFUtil module: colour operators, the placement transform
// from top-down layout coordinates to PDF space, and extreme values of lists.
namespace PDFUtil {

// Colour spaces of content objects; any other value writes no colour operator.
constexpr qint32 kColorSpaceRGB = 0;
constexpr qint32 kColorSpaceCMYK = 1;

// Fill ("rg"/"k", key 2) then stroke ("RG"/"K", key 1) colour operators that are not yet in
// force in `state`, each followed by one blank.
QByteArray GetPDFColorCode(bool fill, const QColor &fillColor, bool stroke,
                           const QColor &strokeColor, qint32 colorSpace, PDFGraphicsState &state);
// The operands of one colour: "r g b" or "c m y k" on a 0..1 scale, or nothing.
QByteArray GetColorString(const QColor &color, qint32 colorSpace);
// The same operands written at `out`, which has room for kColorRoom bytes; returns their end.
constexpr int kColorRoom = 4 * (kNumberRoom + 1);
char *WriteColorString(char *out, const QColor &color, qint32 colorSpace);

// The one matrix that places a content object: flips y against the page height, moves the
// object to `position` (or (0, pageHeight) without one), scales it about `pointOfScale`,
// rotates it about `pointOfRotation` and first stretches the unit square to `size`. Every
// vector may be null; points are in layout coordinates.
PDFMatrix GetTransformMatrix(const PDFVectorPtr &position, double pageHeight, double rotation,
                             const PDFVectorPtr &pointOfRotation, const PDFVectorPtr &scale,
                             const PDFVectorPtr &pointOfScale, const PDFVectorPtr &size);
// That matrix as "a b c d e f cm ", or nothing when it is the identity.
QByteArray GetTransformCode(const PDFVectorPtr &position, double pageHeight, double rotation,
                            const PDFVectorPtr &pointOfRotation, const PDFVectorPtr &scale,
                            const PDFVectorPtr &pointOfScale, const PDFVectorPtr &size);
// Appends a rotation about the origin followed by a move to `point` (PDF space); returns
// `point` as the anchor, or null when the rotation is 0 and nothing was appended.
PDFVectorPtr AppendRotationCode(double rotation, const PDFVectorPtr &point,
                                QList<PDFMatrix> &matrices);
// The same for a scaling; null when the scale is (1, 1).
PDFVectorPtr AppendScalingCode(const PDFVectorPtr &scale, const PDFVectorPtr &point,
                               QList<PDFMatrix> &matrices);

// Largest value; 0 for an empty list. The Boolean is not read.
double MaxD(const QList<double> &values, bool unused);
// The entry itself (not a copy) with the smallest/largest X or Y; the first one wins a tie.
// Null for an empty list. The Boolean is not read.
PDFVectorPtr MinX(const QList<PDFVectorPtr> &values, bool unused);
PDFVectorPtr MaxX(const QList<PDFVectorPtr> &values, bool unused);
PDFVectorPtr MinY(const QList<PDFVectorPtr> &values, bool unused);
PDFVectorPtr MaxY(const QList<PDFVectorPtr> &values, bool unused);

} // namespace PDFUtil
