#pragma once

#include "charactersfixture.h"

#include "ai/aiservices.h"

#include <memory>

namespace tessaly::test {

// The characters test workspace, current, with the AI services the view is given.
class CharactersViewTest : public CharactersTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<AiServices> m_ai;
};

} // namespace tessaly::test
