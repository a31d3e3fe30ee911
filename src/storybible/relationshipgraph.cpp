/*
 * Keeps a position for each character by id and turns characters and relations into nodes and
 * lines ready to draw. setCharacters has to come first, since nodes, lines and autoLayout work
 * from the list it stores. A position comes from the ellipse or from moveNode, and nodes and lines
 * both read it through positionOf, so line ends meet their nodes.
 */
#include "storybible/relationshipgraph.h"

#include "app/characterroles.h"
#include "app/choicetable.h"
#include "app/i18n.h"
#include "storybible/relationgroups.h"
#include "storybible/relationtypes.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaly {

namespace {

constexpr double kRadiusX = 210;
constexpr double kRadiusY = 165;
constexpr double kLabelRise = 8;

QColor roleColour(const QString &role)
{
    // An unknown role has no valid colour and takes that of "minor".
    const QColor colour = characterRoles().colourOf(role);
    return colour.isValid() ? colour : characterRoles().colourOf(QStringLiteral("minor"));
}

} // namespace

QPointF RelationshipGraph::autoLayoutPosition(int n, int count)
{
    // Node 0 sits at the right end of the ellipse. With count 4, n = 1 gives a quarter turn and
    // the point (340, 415), below the centre because y grows downwards. The points span x 130 to
    // 550 and y 85 to 415, inside the clamping bounds. The max keeps a count of 0 from dividing by
    // zero.
    const double angle = double(n) / double(std::max(count, 1)) * 2 * std::numbers::pi;
    return {centre.x() + kRadiusX * std::cos(angle), centre.y() + kRadiusY * std::sin(angle)};
}

QPointF RelationshipGraph::clamped(const QPointF &position)
{
    return {std::clamp(position.x(), minX, maxX), std::clamp(position.y(), minY, maxY)};
}

void RelationshipGraph::setCharacters(std::vector<Record> characters)
{
    m_characters = std::move(characters);
    if (m_characters.empty()) {
        m_positions.clear();
        return;
    }
    const int count = int(m_characters.size());
    for (int n = 0; n < count; ++n) {
        const QString id = textField(m_characters[std::size_t(n)], "id");
        // Only characters without a position are placed, so dragged nodes stay put when the list
        // changes. Entries of characters that left a non-empty list remain, and such a character
        // finds its old place if it returns.
        if (!m_positions.contains(id))
            m_positions.insert(id, autoLayoutPosition(n, count));
    }
}

void RelationshipGraph::autoLayout()
{
    const int count = int(m_characters.size());
    for (int n = 0; n < count; ++n)
        m_positions.insert(textField(m_characters[std::size_t(n)], "id"), autoLayoutPosition(n, count));
}

QPointF RelationshipGraph::moveNode(const QString &id, const QPointF &position)
{
    // The clamped point is both stored and returned, so a caller can put the dragged node where
    // the graph has it. A position of (700, 20) becomes (620, 70).
    const QPointF placed = clamped(position);
    m_positions.insert(id, placed);
    return placed;
}

QPointF RelationshipGraph::positionOf(const QString &id) const
{
    return m_positions.value(id, centre);
}

std::vector<RelationshipGraph::Node> RelationshipGraph::nodes() const
{
    std::vector<Node> nodes;
    nodes.reserve(m_characters.size());
    for (const Record &character : m_characters) {
        const QString id = textField(character, "id");
        const QString name = textField(character, "name").trimmed();
        nodes.push_back({id, name.isEmpty() ? translate(QStringLiteral("characters.untitled")) : name,
                         roleColour(textField(character, "role")), positionOf(id)});
    }
    return nodes;
}

std::vector<RelationshipGraph::Line> RelationshipGraph::lines(const std::vector<Record> &relations) const
{
    QSet<QString> ids;
    for (const Record &character : m_characters)
        ids.insert(textField(character, "id"));
    std::vector<Line> lines;
    lines.reserve(relations.size());
    for (const Record &relation : relations) {
        const QString fromId = textField(relation, "characterId");
        const QString toId = textField(relation, "relatedCharacterId");
        // Without this check, positionOf would give the centre or a leftover position for a
        // missing character, and the line would end at no node.
        if (!ids.contains(fromId) || !ids.contains(toId))
            continue;
        const QString type = leadingRelationType(relation);
        const QPointF from = positionOf(fromId);
        const QPointF to = positionOf(toId);
        const QPointF middle = (from + to) / 2;
        lines.push_back({textField(relation, "id"), fromId, toId, from, to, type, relationTypeColour(type),
                         relationTypeText(type), QPointF(middle.x(), middle.y() - kLabelRise)});
    }
    return lines;
}

} // namespace tessaly
