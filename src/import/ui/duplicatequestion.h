#pragma once

#include "import/importapplier.h"
#include "import/importsuggestion.h"

#include <optional>

class QWidget;

namespace tessaly {

// Asks what to do with a suggestion that matches a record of the book: skip it, add it beside the
// existing one or update that one. Nothing when the author closes the question.
std::optional<ImportApplier::How> askAboutDuplicate(QWidget *parent, const ImportSuggestion &suggestion);

} // namespace tessaly
