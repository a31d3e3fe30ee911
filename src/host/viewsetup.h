#pragma once

namespace tessaly {

class AiServices;

// Hands the frame the widget of every view that has one.
void registerViews(AiServices &ai);

} // namespace tessaly
