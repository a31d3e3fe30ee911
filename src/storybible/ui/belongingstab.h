/*
 * Holds two stacks of record rows, each with a title and an add button, and fills them from a
 * session shared with the rest of the view. The owner calls load() once the tab is built and again
 * when the belongings or the selected character change.
 */
#pragma once

#include "app/ui/recordrowfields.h"
#include "store/record.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

struct StoreResult;
class CharactersSession;
class ToastCenter;

// The Abilities & Items tab: the selected character's abilities and items, each change stored
// at once.
class BelongingsTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BelongingsTab)

public:
    BelongingsTab(CharactersSession &session, ToastCenter &toasts, QWidget *parent = nullptr);
    ~BelongingsTab() override;

    void load();
    void retranslate();
    QPushButton *addAbilityButton() const { return m_addAbility; }
    QPushButton *addItemButton() const { return m_addItem; }

private:
    QWidget *abilityRow(const Record &ability);
    QWidget *itemRow(const Record &item);
    // Takes the table as well as the id, so ability and item rows can share it.
    QPushButton *deleteButton(const QString &table, const QString &id, QWidget *parent);
    QWidget *textEditor(const QString &table, const Record &record, const char *field, const char *hintKey,
                        QWidget *parent);
    void report(const StoreResult &result);
    void rebuild();

    // Borrowed, not owned: both objects have to stay valid for as long as the tab uses them.
    CharactersSession &m_session;
    ToastCenter &m_toasts;
    QLabel *m_abilitiesTitle = nullptr;
    QPushButton *m_addAbility = nullptr;
    QVBoxLayout *m_abilities = nullptr;
    QLabel *m_itemsTitle = nullptr;
    QPushButton *m_addItem = nullptr;
    QVBoxLayout *m_items = nullptr;
    RecordRowFields m_fields;
};

} // namespace tessaly
