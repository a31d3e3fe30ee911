#pragma once

#include "app/viewrequest.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace tessaly {

class LiveQuery;

// A count the header shows beside the view's title; highlighted draws attention to it.
struct HeaderChip
{
    QString text;
    bool highlighted = false;

    bool operator==(const HeaderChip &) const = default;
};

// One view of the main window. The frame is the only caller of enter() and leave(): enter() each
// time the view is shown, leave() before it is hidden, before the current book changes and before
// the window closes. Live queries handed to watch() sleep while the view is hidden.
class FeatureView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeatureView)

public:
    explicit FeatureView(QWidget *parent = nullptr);
    ~FeatureView() override;

    virtual void enter(const ViewRequest &request);
    // Stores pending work. False keeps the author on this view; the view has already said why.
    virtual bool leave();

    // What the header shows while this view is current.
    virtual std::optional<HeaderChip> headerChip() const;
    virtual bool offersAddChapter() const;

Q_SIGNALS:
    // headerChip() or offersAddChapter() changed.
    void headerChanged();

protected:
    // The query re-runs only while this view is shown; a change while hidden re-runs it once on show.
    void watch(LiveQuery *query);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setQueriesAwake(bool awake);

    std::vector<LiveQuery *> m_queries;
};

} // namespace tessaly
