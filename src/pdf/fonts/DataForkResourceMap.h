#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The resources of a data-fork suitcase (.dfont): the classic resource fork layout (header,
// resource data, resource map with its type list, reference lists and name list) stored in an
// ordinary file. Linux has no resource forks, so the map is read from the file's bytes directly.
class DataForkResourceMap
{
public:
    struct Resource
    {
        qint32 ID = 0;
        QString Name;     // empty when the resource has none
        qint64 Offset = 0; // of the resource's data in the file
        qint64 Length = 0;
    };

    // Reads the map; false when the bytes are not a well-formed resource fork.
    bool Parse(const QByteArray &file);
    // The resources of one type ("sfnt"), in map order.
    QList<Resource> ResourcesOfType(const QByteArray &type) const;
    // The data of a resource found by ResourcesOfType.
    QByteArray Data(const Resource &resource) const { return mFile.mid(resource.Offset, resource.Length); }

private:
    QByteArray mFile;
    QList<QPair<QByteArray, Resource>> mResources;
};
