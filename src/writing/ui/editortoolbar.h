#pragma once

#include "writing/editorcommands.h"

#include <QWidget>

class QComboBox;
class QToolBar;
class QToolButton;

namespace tessaly {

// The row above the chapter text: block style, text size, marks, alignment, quote, em dash,
// line break, copy for publishing and the quick switcher; what does not fit the width sits behind a "more"
// button. It only reports choices and shows the state it is given.
class EditorToolbar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorToolbar)

public:
    static constexpr int defaultTextSize = 15;

    explicit EditorToolbar(QWidget *parent = nullptr);

    struct State
    {
        editing::BlockStyle style = editing::BlockStyle::Body;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    void showState(const State &state);
    // The quick switcher button reads the keys that open it.
    void setQuickSwitchKeys(const QString &keys);

Q_SIGNALS:
    void styleChosen(editing::BlockStyle style);
    void textSizeChosen(int pixels);
    void markToggled(richtext::Mark mark);
    void alignmentChosen(Qt::Alignment alignment);
    void quoteClicked();
    void emDashClicked();
    void lineBreakClicked();
    void quickSwitcherClicked();
    void publishCopyClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    // A tool tip (also the accessible name) kept in the interface language.
    struct ToolTip
    {
        QWidget *widget;
        QString key;
        QString fallback;
    };

    void retranslate();
    QToolButton *addButton(const QString &text, const QString &toolTipKey, const QString &toolTip);
    void addMarkButton(richtext::Mark mark, const QString &text, const QString &key, const QString &fallback);
    void addAlignButton(Qt::Alignment alignment, const QString &key, const QString &fallback);

    QToolBar *m_bar = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_size = nullptr;
    QHash<int, QToolButton *> m_marks;
    QHash<int, QToolButton *> m_aligns;
    QToolButton *m_quickSwitch = nullptr;
    QToolButton *m_publishCopy = nullptr;
    QList<ToolTip> m_tips;
};

} // namespace tessaly
