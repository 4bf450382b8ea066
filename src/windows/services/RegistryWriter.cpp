#include "RegistryWriter.h"

namespace {
RegistryWriter *gOverride = nullptr;
}

RegistryWriter *RegistryWriter::Override()
{
    return gOverride;
}

void RegistryWriter::SetOverride(RegistryWriter *writer)
{
    gOverride = writer;
}
