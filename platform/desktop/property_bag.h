#pragma once
// The settings a host keeps for one of its controls, by key. A value equal to
// its default is not written, so a bag holds only what differs.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv {

class PropertyBag {
public:
    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) const {
        return values_.value(key, defaultValue);
    }

    void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue) {
        if (value == defaultValue) {
            values_.remove(key);
        } else {
            values_.insert(key, value);
        }
    }

    QStringList keys() const { return values_.keys(); }

private:
    QMap<QString, QVariant> values_;
};

} // namespace qv
