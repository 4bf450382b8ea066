#pragma once

#include "RegistryWriter.h"

#include <QMap>

// A registry held in memory: the keys with their string values. It can be told to refuse a root
// or a key, as a real registry refuses on an access error.
class MemoryRegistry : public RegistryWriter
{
public:
    bool OpenRoot(const QString &root) override;
    bool CreateKey(const QStringList &path) override;
    bool SetValue(const QStringList &path, const QString &name, const QString &value) override;

    bool HasKey(const QStringList &path) const { return mKeys.contains(path); }
    // Null QString when the key or value is absent.
    QString Value(const QStringList &path, const QString &name = QString()) const;
    QMap<QString, QString> Values(const QStringList &path) const { return mKeys.value(path); }
    // Every key directly under the given one, in sorted order.
    QList<QStringList> SubKeys(const QStringList &path) const;
    // One line per key and one per value, sorted: `root\key` and `root\key: name="value"`
    // (the default value's name is "@").
    QStringList Dump() const;
    // How many operations were asked for, refused ones included.
    int Operations() const { return mOperations; }

    void RefuseRoot(const QString &root) { mRefusedRoots << root; }
    void RefuseKey(const QStringList &path) { mRefusedKeys << path; }

private:
    QMap<QStringList, QMap<QString, QString>> mKeys;
    QStringList mRefusedRoots;
    QList<QStringList> mRefusedKeys;
    int mOperations = 0;
};
