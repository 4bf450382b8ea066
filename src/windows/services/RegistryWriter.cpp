/*
 * Holds one process-wide writer override; Install swaps it and returns the previous.
 */
#include "RegistryWriter.h"

#include <utility>

namespace {
RegistryWriter *gOverride = nullptr;
}

RegistryWriter *RegistryWriter::Override()
{
    return gOverride;
}

RegistryWriter *RegistryWriter::Install(RegistryWriter *writer)
{
    return std::exchange(gOverride, writer);
}

