#pragma once

class QComboBox;

namespace tessaly {

// Lets the author type into a long drop-down list: the typed words narrow a list of the matching
// entries (any part of an entry, any case), and choosing one of them is choosing it in the combo.
// Typing alone never changes the choice: leaving the field shows the chosen entry again.
void makeSearchable(QComboBox *combo);

} // namespace tessaly
