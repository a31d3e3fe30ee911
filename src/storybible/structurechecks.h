#pragma once

#include "ai/aicheck.h"

#include <QString>

namespace tessaly {

// The three AI checks of the story-structure view, as the view and tessaly-cli run them. Their
// prompts and system prompts are the same in every interface language.
namespace StructureChecks {

inline const QString plotContradictionKind = QStringLiteral("plot-contradiction");
inline const QString characterConsistencyKind = QStringLiteral("character-consistency");
inline const QString mindMapKind = QStringLiteral("mind-map");

// The whole book against itself. Its answer's problems become unresolved plot contradictions,
// stored in one transaction with the report of the whole answer.
const AiCheck &plotContradiction();
// One character (the subject's target) against every chapter whole. The answer is kept as a
// report titled with the character's name.
const AiCheck &characterConsistency();
// An outline of the acts, conflicts and chapters. Nothing is stored: the report handed back holds
// the answer for the view to show.
const AiCheck &mindMap();

// The check of a kind; null for another kind.
const AiCheck *byKind(const QString &kind);

} // namespace StructureChecks

} // namespace tessaly
