#pragma once

#include "app/linkchoices.h"
#include "store/record.h"
#include "storybible/worldlist.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace tessaly {

class ChoiceCombo;
class CommittedLineEdit;
class FieldBinding;
class TimelineStrip;
class WorldPicker;

// The panel of an entry's kind under its description: "Location details", "Timeline" (with the
// book's timeline strip) or "Faction details". Its text fields are bound to the editor's binding;
// its choices are reported.
class WorldKindFields final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldKindFields)

public:
    WorldKindFields(FieldBinding &binding, QWidget *parent = nullptr);

    // Shows the panel of the kind with the entry's choices.
    void show(const Record &entry);
    void setChapters(const std::vector<LinkChoice> &numbered);
    void setCharacters(const std::vector<LinkChoice> &characters);
    void setFactions(const std::vector<LinkChoice> &factions);
    void setTimeline(std::vector<TimelineBox> boxes, const QString &currentId);
    void retranslate();

    QList<WorldPicker *> pickers() const { return m_pickers; }
    WorldPicker *picker(const char *field) const;
    ChoiceCombo *locationType() const { return m_locationType; }
    ChoiceCombo *alignment() const { return m_alignment; }
    TimelineStrip *timeline() const { return m_strip; }
    QWidget *panel(const QString &kind) const;

Q_SIGNALS:
    void chosen(const char *field, const QStringList &ids);
    void valueChosen(const char *field, const QString &value);
    void timelineEntryActivated(const QString &entryId);

private:
    QWidget *locationPanel();
    QWidget *timelinePanel(FieldBinding &binding);
    QWidget *factionPanel(FieldBinding &binding);
    WorldPicker *addPicker(const char *field, const char *labelKey, QWidget *parent);
    CommittedLineEdit *addLine(FieldBinding &binding, const char *field, const char *labelKey,
                               QWidget *parent);
    QLabel *addTitle(const char *key, QWidget *parent);

    QList<WorldPicker *> m_pickers;
    QList<std::pair<QLabel *, const char *>> m_labels;
    ChoiceCombo *m_locationType = nullptr;
    ChoiceCombo *m_alignment = nullptr;
    TimelineStrip *m_strip = nullptr;
    QWidget *m_location = nullptr;
    QWidget *m_timeline = nullptr;
    QWidget *m_faction = nullptr;
};

} // namespace tessaly
