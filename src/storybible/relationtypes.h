#pragma once

#include <QColor>
#include <QString>

namespace tessaly {

class ChoiceTable;

// The eleven kinds of relation between two characters, in the order every picker offers them,
// each with the colour its graph line is drawn in. Five of them have one Chinese name in every
// interface language; their table entries carry that name where the others carry a text key.
const ChoiceTable &relationTypes();

// The type a relation without one is drawn and named as.
inline const QString kOtherRelationType = QStringLiteral("other");

// The display text of a type in the interface language; an unknown value shows as itself.
QString relationTypeText(const QString &type);
// The graph colour of a type; an unknown or empty type has the colour of "other".
QColor relationTypeColour(const QString &type);

// The values of the type filter chips after "All", in their order.
const QStringList &relationFilterTypes();

} // namespace tessaly
