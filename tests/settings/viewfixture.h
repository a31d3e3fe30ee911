#pragma once

#include "testsupport.h"

#include "settings/onboardingflow.h"

namespace tessaly::test {

// A view's workspace with the frame's hand-over of a first book.
class SettingsTest : public ViewTest
{
protected:
    // The frame's hand-over, as the program wires it.
    BookHandOver handOver();
};

} // namespace tessaly::test
