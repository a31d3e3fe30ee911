#pragma once

#include "app/linkchoices.h"
#include "store/record.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace tessaly {

class CommittedLineEdit;
class CommittedTextEdit;

// "Edit card": every field of the selected card for its type. Shows what it is given and reports
// each change; with no card it says how to start.
class CardEditor final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardEditor)

public:
    explicit CardEditor(QWidget *parent = nullptr);

    // Null for no card. The picture is the card's image, or null.
    void setCard(const Record *card, const QImage &picture);
    void setChoices(const LinkChoices &choices);
    void retranslate();

    CommittedLineEdit *titleField() const { return m_title; }
    CommittedTextEdit *contentField() const { return m_content; }
    CommittedLineEdit *urlField() const { return m_url; }
    QPushButton *uploadButton() const { return m_upload; }
    QComboBox *characterPicker() const { return m_character; }
    QComboBox *chapterPicker() const { return m_chapter; }

Q_SIGNALS:
    void changed(const std::function<void(tessaly::Record &)> &change);
    void uploadRequested();

private:
    QWidget *buildForm();
    QLabel *fieldLabel(const char *key);
    void fillPicker(QComboBox *picker, const std::vector<LinkChoice> &choices, const QString &chosen);
    void showType(const QString &type);

    QStackedWidget *m_pages = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_none = nullptr;
    CommittedLineEdit *m_title = nullptr;
    QLabel *m_contentLabel = nullptr;
    CommittedTextEdit *m_content = nullptr;
    QLabel *m_imageLabel = nullptr;
    QLabel *m_image = nullptr;
    QPushButton *m_upload = nullptr;
    QLabel *m_captionLabel = nullptr;
    CommittedLineEdit *m_caption = nullptr;
    QLabel *m_urlLabel = nullptr;
    CommittedLineEdit *m_url = nullptr;
    QButtonGroup *m_colors = nullptr;
    CommittedLineEdit *m_keywords = nullptr;
    QComboBox *m_character = nullptr;
    QComboBox *m_chapter = nullptr;
    QList<std::pair<QLabel *, const char *>> m_labels;
    LinkChoices m_choices;
    Record m_card;
    QImage m_picture;
    bool m_filling = false;
};

} // namespace tessaly
