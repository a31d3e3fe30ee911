#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tessaly {

class FlowLayout;

// The tags of a reference being written: the presets as toggles, the other chosen tags as chips
// (choosing one removes it) and a field that adds a tag of the author's own (Enter or "Add tag").
class ReferenceTagPicker final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceTagPicker)

public:
    explicit ReferenceTagPicker(QWidget *parent = nullptr);

    void setTags(const QStringList &tags);
    QStringList tags() const { return m_tags; }
    QLineEdit *field() const { return m_field; }
    void retranslate();

Q_SIGNALS:
    // The author changed the tags.
    void tagsChanged(const QStringList &tags);

private:
    void rebuild();
    void change(const QStringList &tags);
    void addTyped();

    QWidget *m_presets = nullptr;
    QWidget *m_own = nullptr;
    FlowLayout *m_presetLayout = nullptr;
    FlowLayout *m_ownLayout = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_add = nullptr;
    QStringList m_tags;
};

} // namespace tessaly
