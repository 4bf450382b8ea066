/*
 * Keeps every key in a map from its path to its named string values. Each write counts toward
 * Operations, even when it is refused. Refusals come from the roots and keys given to RefuseRoot
 * and RefuseKey. Because QMap orders its keys, iteration and SubKeys follow path order.
 */
#include "MemoryRegistry.h"

bool MemoryRegistry::OpenRoot(const QString &root)
{
    ++mOperations;
    return !root.isEmpty() && !mRefusedRoots.contains(root);
}

bool MemoryRegistry::CreateKey(const QStringList &path)
{
    ++mOperations;
    // A path needs at least the root and one key name.
    if (path.size() < 2 || mRefusedKeys.contains(path) || mRefusedRoots.contains(path.first()))
        return false;
    const QStringList parent = path.mid(0, path.size() - 1);
    // Keys directly under a root need no stored parent, since roots are never stored. Deeper keys
    // fail until their parent exists: {root, "X", "shell"} fails before {root, "X"} is created.
    if (parent.size() >= 2 && !mKeys.contains(parent))
        return false;
    // An existing key keeps its values.
    if (!mKeys.contains(path))
        mKeys.insert(path, {});
    return true;
}

bool MemoryRegistry::SetValue(const QStringList &path, const QString &name, const QString &value)
{
    ++mOperations;
    if (!mKeys.contains(path) || mRefusedKeys.contains(path))
        return false;
    mKeys[path].insert(name, value);
    return true;
}

QString MemoryRegistry::Value(const QStringList &path, const QString &name) const
{
    const auto key = mKeys.constFind(path);
    if (key == mKeys.constEnd())
        return QString();
    const auto value = key->constFind(name);
    return value == key->constEnd() ? QString() : *value;
}

QList<QStringList> MemoryRegistry::SubKeys(const QStringList &path) const
{
    QList<QStringList> result;
    for (auto it = mKeys.constBegin(); it != mKeys.constEnd(); ++it) {
        // Only direct children match: exactly one element longer, with the given path as prefix.
        if (it.key().size() == path.size() + 1 && it.key().mid(0, path.size()) == path)
            result << it.key();
    }
    return result;
}

QStringList MemoryRegistry::Dump() const
{
    QStringList lines;
    for (auto it = mKeys.constBegin(); it != mKeys.constEnd(); ++it) {
        const QString key = it.key().join(QLatin1Char('\\'));
        lines << key;
        for (auto v = it->constBegin(); v != it->constEnd(); ++v) {
            const QString name = v.key().isEmpty() ? QStringLiteral("@") : v.key();
            lines << key + QStringLiteral(": ") + name + QStringLiteral("=\"") + v.value()
                    + QLatin1Char('"');
        }
    }
    // Sorting the whole list places each key's value lines right after the key line.
    lines.sort();
    return lines;
}
