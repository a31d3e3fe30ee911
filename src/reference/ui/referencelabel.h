#pragma once

class QLabel;
class QWidget;

namespace tessaly {

// A label of the reference library: plain text (titles and pages may look like markup), wrapped,
// with the look of its style role.
QLabel *referenceLabel(const char *role, QWidget *parent);

} // namespace tessaly
