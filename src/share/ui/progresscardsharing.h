#pragma once

class QWidget;

namespace tessaly {

class ToastCenter;
struct ProgressCardFigures;

// "Share progress card": the share dialog of the writing progress card, in the light theme first.
void shareProgressCard(const ProgressCardFigures &figures, ToastCenter &toasts, QWidget *parent);

} // namespace tessaly
