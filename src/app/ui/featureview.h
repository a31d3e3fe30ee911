#pragma once

#include "app/viewrequest.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class CommandTable;
class LiveQuery;

// A count the header shows beside the view's title; highlighted draws attention to it.
struct HeaderChip
{
    QString text;
    bool highlighted = false;

    bool operator==(const HeaderChip &) const = default;
};

// Text a view holds but could not store (the storage is full or failing): the frame offers it to
// the author to copy or save elsewhere before the window closes without it.
struct UnsavedText
{
    QString name; // what the text is, such as the chapter's title; names the file it is saved to
    QString text; // plain text

    bool operator==(const UnsavedText &) const = default;
};

// One view of the main window. The frame is the only caller of enter() and leave(): enter() each
// time the view is shown, leave() before it is hidden, before the current book changes and before
// the window closes. Live queries handed to watch() sleep while the view is hidden.
class FeatureView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeatureView)

public:
    using ChipSource = std::function<std::optional<HeaderChip>()>;

    explicit FeatureView(QWidget *parent = nullptr);
    ~FeatureView() override;

    virtual void enter(const ViewRequest &request);
    // Stores pending work. False keeps the author on this view; the view has already said why.
    virtual bool leave();
    // After a refused leave(): the text that would be lost if the window closed now, if any.
    virtual std::optional<UnsavedText> unsavedText() const;

    // What the header shows while this view is current; by default what the chip source gives.
    virtual std::optional<HeaderChip> headerChip() const;
    // The header's chip declared at registration, read again whenever headerChanged() is emitted.
    void setChipSource(ChipSource chip);
    virtual bool offersAddChapter() const;
    // The view's commands, which the window's menus and shortcut help reach; none by default.
    virtual const CommandTable *commands() const;
    // Full-screen writing: the view shows only what writing needs (the desk: its editor).
    virtual void setDistractionFree(bool on);
    // The view asks for the whole window: while it is shown the frame hides its menu bar, sidebar
    // and header.
    bool fillsWindow() const { return m_fillsWindow; }

Q_SIGNALS:
    // headerChip() or offersAddChapter() changed.
    void headerChanged();
    void fillsWindowChanged();
    // A command of commands() was enabled or disabled.
    void commandsChanged();

protected:
    void setFillsWindow(bool on);
    // The query re-runs only while this view is shown; a change while hidden re-runs it once on show.
    void watch(LiveQuery *query);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setQueriesAwake(bool awake);

    // Queries are usually children of the view, so they may go before it does.
    std::vector<QPointer<LiveQuery>> m_queries;
    ChipSource m_chip;
    bool m_fillsWindow = false;
};

} // namespace tessaly
