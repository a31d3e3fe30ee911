#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tessaly {

class CommittedLineEdit;
class CompactRichTextField;
class FieldBinding;
class KeptAsideBar;
class OptionalDateField;
class WorkingCopy;

// The project's fields: the book title (read only), the genre, and the project record's deadline,
// target words, description and synopsis, bound to its working copy. It stores nothing itself.
class ProjectSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectSheet)

public:
    explicit ProjectSheet(QWidget *parent = nullptr);

    // The project's working copy (none: every field empty and disabled), and follows it.
    void setProject(WorkingCopy *project);
    // The book's title and genre as stored; a genre being typed is left alone.
    void showBook(const QString &title, const QString &genre);
    void retranslate();

    QLineEdit *titleField() const { return m_title; }
    CommittedLineEdit *genreField() const { return m_genre; }
    OptionalDateField *deadlineField() const { return m_deadline; }
    CommittedLineEdit *targetField() const { return m_target; }
    CompactRichTextField *descriptionField() const { return m_description; }
    CompactRichTextField *synopsisField() const { return m_synopsis; }

Q_SIGNALS:
    void genreEdited(const QString &genre);
    // The author changed the deadline or the target; the copy already holds the change.
    void planEdited();

private:
    FieldBinding *m_binding = nullptr;
    KeptAsideBar *m_keptAside = nullptr;
    QList<std::pair<QLabel *, const char *>> m_labels;
    QLineEdit *m_title = nullptr;
    CommittedLineEdit *m_genre = nullptr;
    OptionalDateField *m_deadline = nullptr;
    CommittedLineEdit *m_target = nullptr;
    CompactRichTextField *m_description = nullptr;
    CompactRichTextField *m_synopsis = nullptr;
};

} // namespace tessaly
