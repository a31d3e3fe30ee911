#pragma once

#include "app/linkchoices.h"
#include "store/record.h"
#include "storybible/worldlist.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tessaly {

class ChipGroup;
class CommittedLineEdit;
class CompactRichTextField;
class FieldBinding;
class KeptAsideBar;
class WorkingCopy;
class WorldKindFields;
class WorldPicker;

// The shown world entry: kind chips, name, tags, category, image, description, the kind's panel,
// the links, the creation date and "Delete entry". Its text fields are bound to the entry's working
// copy; choices, the image and deleting are reported. It stores nothing itself.
class WorldEntryEditor final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldEntryEditor)

public:
    // The book's chapters, characters and entries the pickers offer.
    struct Choices
    {
        std::vector<LinkChoice> chapters;
        std::vector<LinkChoice> characters;
        std::vector<Record> entries; // the list's rows of every entry of the book
    };

    explicit WorldEntryEditor(QWidget *parent = nullptr);

    // Shows the entry's working copy (none: empty) and follows it.
    void setEntry(WorkingCopy *entry);
    void setChoices(const Choices &choices);
    void setTimeline(std::vector<TimelineBox> boxes);
    // The entry's image as stored (empty for none).
    void setImage(const QString &dataUrl);
    void retranslate();

    ChipGroup *kindChips() const { return m_kinds; }
    CommittedLineEdit *nameField() const { return m_name; }
    CommittedLineEdit *tagsField() const { return m_tags; }
    CommittedLineEdit *categoryField() const { return m_category; }
    CompactRichTextField *descriptionField() const { return m_description; }
    QPushButton *addImageButton() const { return m_addImage; }
    QPushButton *zoomButton() const { return m_zoom; }
    QLabel *imageLabel() const { return m_image; }
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *createdLabel() const { return m_created; }
    WorldKindFields *kindFields() const { return m_kindFields; }
    WorldPicker *picker(const char *field) const;

Q_SIGNALS:
    void chosen(const char *field, const QStringList &ids);
    void valueChosen(const char *field, const QString &value);
    void imageRequested();
    void zoomRequested();
    void deleteRequested();
    void timelineEntryActivated(const QString &entryId);

private:
    QWidget *buildLinks();
    void showRest();
    void showEntryChoices();
    void addLabel(const char *key, QWidget *field);

    FieldBinding *m_binding = nullptr;
    KeptAsideBar *m_keptAside = nullptr;
    ChipGroup *m_kinds = nullptr;
    CommittedLineEdit *m_name = nullptr;
    CommittedLineEdit *m_tags = nullptr;
    QLabel *m_categoryLabel = nullptr;
    CommittedLineEdit *m_category = nullptr;
    QPushButton *m_addImage = nullptr;
    QLabel *m_image = nullptr;
    QPushButton *m_zoom = nullptr;
    CompactRichTextField *m_description = nullptr;
    WorldKindFields *m_kindFields = nullptr;
    QList<WorldPicker *> m_links;
    QLabel *m_linksTitle = nullptr;
    QLabel *m_created = nullptr;
    QPushButton *m_delete = nullptr;
    QList<std::pair<QLabel *, const char *>> m_labels;
    Choices m_choices;
    std::vector<TimelineBox> m_timeline;
    QString m_createdAt;
};

} // namespace tessaly
