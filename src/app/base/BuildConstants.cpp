/*
 * Supplies the three version numbers from build-time defines, falling back to 1, 0 and 0 when the
 * build passes none.
 */
#include "BuildConstants.h"

#ifndef ORVANTO_VERSION_MAJOR
#define ORVANTO_VERSION_MAJOR 1
#endif
#ifndef ORVANTO_VERSION_MINOR
#define ORVANTO_VERSION_MINOR 0
#endif
#ifndef ORVANTO_VERSION_PATCH
#define ORVANTO_VERSION_PATCH 0
#endif

namespace BuildConstants {

int MajorVersion() { return ORVANTO_VERSION_MAJOR; }
int MinorVersion() { return ORVANTO_VERSION_MINOR; }
int BugVersion() { return ORVANTO_VERSION_PATCH; }

} // namespace BuildConstants
