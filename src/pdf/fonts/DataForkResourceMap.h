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

    // Reads the map and the resources of one type ("sfnt"); false when the bytes are not a
    // well-formed resource fork. Only that type's list is read: a hostile map that gives every
    // one of 65536 types 65536 resources costs no more than one list.
    bool Parse(const QByteArray &file, const QByteArray &type);
    // The resources of the type read, in map order.
    const QList<Resource> &Resources() const { return mResources; }
    // The data of a resource found by ResourcesOfType.
    QByteArray Data(const Resource &resource) const { return mFile.mid(resource.Offset, resource.Length); }

private:
    QByteArray mFile;
    QList<Resource> mResources;
};
