/*
 * Turns a combo box into a search field by making it editable and giving it a completer over its
 * own model.
 */
#include "app/ui/searchablecombo.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace tessaly {

void makeSearchable(QComboBox *combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    auto *completer = new QCompleter(combo->model(), combo);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setMaxVisibleItems(12);
    combo->setCompleter(completer);
    // With no entry chosen the index is -1 and its text is empty, so leftover typing is cleared.
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [combo] {
        if (combo->currentText() != combo->itemText(combo->currentIndex()))
            combo->setEditText(combo->itemText(combo->currentIndex()));
    });
}

} // namespace tessaly
