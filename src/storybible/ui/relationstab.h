#pragma once

#include "app/ui/recordrowfields.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

struct StoreResult;
class CharactersSession;
class ToastCenter;
class ChipGroup;
class RelationForm;
struct RelationGroup;

// The Relationships tab: the count, the type chips, the add form and the selected character's
// relations grouped by the other character; one group at a time is expanded for editing.
class RelationsTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RelationsTab)

public:
    RelationsTab(CharactersSession &session, ToastCenter &toasts, QWidget *parent = nullptr);
    ~RelationsTab() override;

    void load();
    void retranslate();
    // A new character was selected: the form closes and no group is expanded.
    void reset();

    QPushButton *addButton() const { return m_toggleForm; }
    RelationForm *form() const { return m_form; }
    ChipGroup *chips() const { return m_chips; }
    QString expanded() const { return m_expanded; }
    void expand(const QString &relatedId);

private:
    QWidget *groupWidget(const RelationGroup &group);
    QWidget *groupBody(const RelationGroup &group, QWidget *parent);
    void confirmDelete(const RelationGroup &group);
    // Tells the author when the write failed; true when it was stored.
    bool report(const StoreResult &result, const char *failureKey = "toast.error");
    QStringList shapeOf(const std::vector<RelationGroup> &groups) const;

    CharactersSession &m_session;
    ToastCenter &m_toasts;
    QLabel *m_count = nullptr;
    ChipGroup *m_chips = nullptr;
    QPushButton *m_toggleForm = nullptr;
    RelationForm *m_form = nullptr;
    QWidget *m_groups = nullptr;
    QVBoxLayout *m_groupLayout = nullptr;
    QString m_expanded;
    RecordRowFields m_fields;
};

} // namespace tessaly
