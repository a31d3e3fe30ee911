#pragma once

#include <QWidget>

namespace tessaly {

// A row of bars, one per step; the bars up to the current step are filled.
class StepIndicator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepIndicator)

public:
    explicit StepIndicator(int stepCount, QWidget *parent = nullptr);

    int stepCount() const { return m_stepCount; }
    // 0-based.
    void setCurrentStep(int step);
    int currentStep() const { return m_current; }

    QSize sizeHint() const override { return {240, 6}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_stepCount = 0;
    int m_current = 0;
};

} // namespace tessaly
