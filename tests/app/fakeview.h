#pragma once

#include "app/ui/featureview.h"

#include <QList>

namespace tessaly::test {

// A view that records what the frame asks of it. leave() stores the pending edit into stored unless
// it is told to refuse, as a view whose save fails does.
class FakeView final : public FeatureView
{
public:
    explicit FakeView(QWidget *parent = nullptr)
        : FeatureView(parent)
    {}

    void enter(const ViewRequest &request) override { entered.append(request); }
    bool leave() override
    {
        ++leaves;
        if (refuse)
            return false;
        stored += pending;
        pending.clear();
        return true;
    }
    std::optional<UnsavedText> unsavedText() const override { return unsaved; }
    std::optional<HeaderChip> headerChip() const override { return chip; }
    bool offersAddChapter() const override { return addChapter; }
    void fillWindow(bool on) { setFillsWindow(on); }

    QList<ViewRequest> entered;
    int leaves = 0;
    bool refuse = false;
    QString pending;
    QString stored;
    std::optional<UnsavedText> unsaved;
    std::optional<HeaderChip> chip;
    bool addChapter = false;
};

} // namespace tessaly::test
